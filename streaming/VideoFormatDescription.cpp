/*
 * Packs an H.264 stream's two parameter sets into the configuration record a decoder is opened
 * with, and prints a stream's size and set lengths.
 */
#include "streaming/VideoFormatDescription.h"

namespace nearcast {

std::vector<uint8_t> VideoFormatDescription::decoderConfigurationRecord() const
{
    const auto& sps = sequenceParameterSet;
    const auto& pps = pictureParameterSet;
    // sps[1] to sps[3] are read below and each length is written in two bytes; sets outside those
    // bounds give an empty record.
    if (sps.size() < 4 || pps.empty() || sps.size() > 0xffff || pps.size() > 0xffff)
        return {};
    // 0xe1 counts one sequence set; a nalLengthSize of 4 gives 0xfc | 3 = 0xff.
    std::vector<uint8_t> record { 1, sps[1], sps[2], sps[3], uint8_t(0xfc | ((nalLengthSize - 1) & 3)), 0xe1 };
    record.push_back(uint8_t(sps.size() >> 8));
    record.push_back(uint8_t(sps.size()));
    record.insert(record.end(), sps.begin(), sps.end());
    record.push_back(1);
    record.push_back(uint8_t(pps.size() >> 8));
    record.push_back(uint8_t(pps.size()));
    record.insert(record.end(), pps.begin(), pps.end());
    return record;
}

std::ostream& operator<<(std::ostream& stream, const VideoFormatDescription& description)
{
    return stream << "H.264 " << description.width << "x" << description.height << " (SPS "
                  << description.sequenceParameterSet.size() << " bytes, PPS " << description.pictureParameterSet.size()
                  << " bytes)";
}

}
