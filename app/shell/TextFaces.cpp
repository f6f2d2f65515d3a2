/*
 * Pairs a fixed face name with the caller's point size, which is passed on unchecked. Each result
 * owns a copy of its name, so it can be kept or changed freely.
 */
#include "app/shell/TextFaces.h"

namespace shell {

TextFace defaultFont(double pointSize)
{
    return { fontName, pointSize };
}

TextFace defaultFontBold(double pointSize)
{
    return { fontNameBold, pointSize };
}

TextFace courier(double pointSize)
{
    return { courierFontName, pointSize };
}

TextFace courierBold(double pointSize)
{
    return { courierFontNameBold, pointSize };
}

TextFace helpFont(double pointSize)
{
    return { helpFontName, pointSize };
}

TextFace helpFontBold(double pointSize)
{
    return { helpFontNameBold, pointSize };
}

}
