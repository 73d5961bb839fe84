#pragma once

// The drawing resources every skinned window shares: the skin's pictures by
// bitmap id, the dark brush of the edit boxes and the fifty fonts (font i has
// a pixel size of i; font 0 is the default size).
//
// The skin file holds every picture twice: drawn for screens of scale 1
// (:/bitmaps/<id>) and of scale 2 (:/bitmaps/<id>@2x). A window asks for its
// pictures at the scale it is shown at (its screen's device pixel ratio times
// the factor that fits it on the screen): 1 and 2 give the pictures drawn for
// them, pixel for pixel; any other scale gets the 2x picture resampled to
// exactly that scale. A picture's devicePixelRatio() is its scale, so it
// paints at the windows' own (logical) coordinates.

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <map>
#include <span>
#include <tuple>

namespace talvane68 {

class SkinResources {
public:
    static constexpr int kFontCount = 50;

    SkinResources() = default;
    ~SkinResources();
    SkinResources(const SkinResources&) = delete;
    SkinResources& operator=(const SkinResources&) = delete;

    // Registers the resource file and checks that every bitmap id of
    // required (the program passes the windows' pictures) is there at both
    // scales, and readable where it is stored unpacked. An empty text on
    // success; otherwise what went wrong (a missing file or the first missing
    // or unreadable picture), with nothing left loaded. Pictures are decoded
    // on their first bitmap() call.
    QString loadBitmaps(const QString& resourceFile, std::span<const int> required = {});
    // Unloads the pictures and the resource file.
    void freeBitmaps();

    // Makes the application's font the compact face the captions are laid out
    // for, one that carries both Latin and Chinese (when it is installed).
    // Before createDrawingResources, which takes its family.
    static void useCaptionFace();

    // The brush and the font table.
    void createDrawingResources();

    // Tests and the skin generator can supply pictures directly: the picture
    // for scale 1, or for scale 2 when its devicePixelRatio() is 2.
    void setBitmap(int id, QImage picture);

    // The picture at that scale (RGB32); a null image when the id was not
    // loaded. Decodes (and resamples) the picture on its first call for that
    // scale (user interface thread only); the reference stays valid until
    // freeBitmaps().
    const QImage& bitmap(int id, qreal scale = 1) const;
    // A window's picture at that scale, whose pixels of exactly the colour
    // key are see-through on screen. transparent: those pixels have alpha 0
    // (premultiplied ARGB), for windows shaped by alpha; otherwise they keep
    // the key, for windows shaped by a mask. Where the picture is resampled,
    // the key never blends into the pixels beside it.
    const QImage& windowBitmap(int id, qreal scale, QRgb key, bool transparent) const;
    // Font i for 0 <= i < 50; any other index gives font 0.
    const QFont& font(int index) const;
    const QBrush& darkBrush() const { return m_darkBrush; }

private:
    // A picture by id, scale (in ten-thousandths) and key (-1: as drawn;
    // otherwise the key's RGB, with bit 24 set when it is made transparent).
    using PictureKey = std::tuple<int, int, qint64>;
    const QImage& cached(const PictureKey& key, QImage picture) const;
    QImage drawnAt(int id, int artScale) const;

    QString m_resourceFile;  // registered resource file, empty when none
    // Decoded so far; filled on demand by bitmap().
    mutable std::map<PictureKey, QImage> m_bitmaps;
    QImage m_none;
    QBrush m_darkBrush;
    std::array<QFont, kFontCount> m_fonts;
};

}  // namespace talvane68
