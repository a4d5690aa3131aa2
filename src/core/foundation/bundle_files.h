// Reads the files that ship with the app, and registers its fonts.
#pragma once

#include <QJsonDocument>
#include <QStringList>

#include <optional>

namespace lumora {

// `bundle` is a folder; an empty one means the app's resources. A missing or malformed file gives nothing.
struct QELFileHelper {
    static std::optional<QString> fullFilePathForFileName(const QString& fileName, const QString& bundle = {});
    static std::optional<QByteArray> loadFileAsData(const QString& fileName, const QString& bundle = {});
    static std::optional<QString> loadFileAsString(const QString& fileName, const QString& bundle = {});
    static std::optional<QJsonDocument> loadJSONFile(const QString& fileName, const QString& bundle = {});
};

struct QELFontManager {
    // Registers every ".otf" and ".ttf" file that lies directly in the folder, and says how many were fonts.
    static int loadAllFontsInBundle(const QString& bundle = {});
    // False when the data is no font.
    static bool loadFontWithData(const QByteArray&);
    static void logAllAvailableFonts();
};

// Takes over a prepared layout: gives its root view the frame, and moves that view's subviews, in order, to `target`.
template<class View, class Frame, class Target>
void moveSubviews(View& root, const Frame& frame, Target& target)
{
    root.setFrame(frame);
    for (const auto subviews = root.subviews(); const auto& subview : subviews)
        target.addSubview(subview);
}

} // namespace lumora
