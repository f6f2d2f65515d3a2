/*
 * Keeps the state of the feedback client in one shared object, created at the first call of
 * shared(). The token is only tested for being empty; it is not stored here.
 */
#include "app/shell/FeedbackReporter.h"

#include "platform/core/Assert.h"
#include "platform/core/Console.h"

namespace shell {

FeedbackReporter& FeedbackReporter::shared()
{
    static FeedbackReporter s_reporter;
    return s_reporter;
}

void FeedbackReporter::start(const std::string& token)
{
    ORV_ASSERT_MAIN_THREAD();
    if (token.empty()) {
        if (!m_saidNotConfigured)
            pf::console("Feedback reports are not configured: no feedback-service token is set.");
        m_saidNotConfigured = true;
        return;
    }
    m_started = true;
}

void FeedbackReporter::setProductMetadata(const std::string& key, Metadata metadata)
{
    ORV_ASSERT_MAIN_THREAD();
    // The whole map under the key is swapped, not merged: fields that the new one lacks are gone.
    m_productMetadata[key] = std::move(metadata);
}

void FeedbackReporter::reset()
{
    m_started = false;
    // Clearing this lets the next start with an empty token print its line again.
    m_saidNotConfigured = false;
    m_shakeToReport = true;
    m_consoleLog = true;
    m_productMetadata.clear();
}

}
