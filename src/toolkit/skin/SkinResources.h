#pragma once

// The drawing resources every skinned window shares: the skin's pictures by
// bitmap id, the dark brush of the edit boxes and the fifty fonts (font i has
// a pixel size of i; font 0 is the default size).

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <map>
#include <span>

namespace talvane68 {

class SkinResources {
public:
    static constexpr int kFontCount = 50;

    SkinResources() = default;
    ~SkinResources();
    SkinResources(const SkinResources&) = delete;
    SkinResources& operator=(const SkinResources&) = delete;

    // Registers the resource file and checks that every bitmap id of
    // required (the program passes the windows' pictures) is there and
    // readable. An empty text on success; otherwise what went wrong (a
    // missing file or the first missing or unreadable picture), with nothing
    // left loaded. Pictures are decoded on their first bitmap() call.
    QString loadBitmaps(const QString& resourceFile, std::span<const int> required = {});
    // Unloads the pictures and the resource file.
    void freeBitmaps();

    // Makes the application's font the compact face the captions are laid out
    // for, one that carries both Latin and Chinese (when it is installed).
    // Before createDrawingResources, which takes its family.
    static void useCaptionFace();

    // The brush and the font table.
    void createDrawingResources();

    // Tests and the skin generator can supply pictures directly.
    void setBitmap(int id, QImage picture);

    // A null image when the id was not loaded. Decodes the picture on its
    // first call (user interface thread only); the reference stays valid
    // until freeBitmaps().
    const QImage& bitmap(int id) const;
    // Font i for 0 <= i < 50; any other index gives font 0.
    const QFont& font(int index) const;
    const QBrush& darkBrush() const { return m_darkBrush; }

private:
    QString m_resourceFile;  // registered resource file, empty when none
    // Decoded so far; filled on demand by bitmap().
    mutable std::map<int, QImage> m_bitmaps;
    QImage m_none;
    QBrush m_darkBrush;
    std::array<QFont, kFontCount> m_fonts;
};

}  // namespace talvane68
