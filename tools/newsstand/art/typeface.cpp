/*
 * Shapes text and fetches glyph outlines with HarfBuzz, both from one set of fonts that is loaded
 * whole at first use. Results leave here in ems with y down, so a caller multiplies them by its
 * text size. A glyph id from shapeText() means something only to glyphOutline() with the same
 * face.
 */
#include "newsstand/art/typeface.h"

#include "newsstand/files.h"

#include <hb.h>

namespace lumora::newsstand {

namespace {

// The fonts are scaled to this, so HarfBuzz's whole-number positions are 2048ths of an em,
// whatever units a font file uses.
constexpr double unitsPerEm = 2048;

template<typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// The font holds its own references to the face, and the face to the file, so both local owners
// may let go on return. Immutable, the font can be shared between threads.
Owned<hb_font_t> load(const QString& name)
{
    const Owned<hb_blob_t> file(hb_blob_create_from_file(QFile::encodeName(appResource(name))), hb_blob_destroy);
    const Owned<hb_face_t> face(hb_face_create(file.get(), 0), hb_face_destroy);
    Owned<hb_font_t> font(hb_font_create(face.get()), hb_font_destroy);
    hb_font_set_scale(font.get(), int(unitsPerEm), int(unitsPerEm));
    hb_font_make_immutable(font.get());
    return font;
}

hb_font_t* fontOf(Face face)
{
    // The order must match the enumerators of Face, whose values are the indices.
    static const std::array fonts{load("CharisSIL-Regular.ttf"), load("CharisSIL-Italic.ttf"),
        load("CharisSIL-Bold.ttf"), load("Inter-Regular.otf"), load("Inter-SemiBold.otf")};
    return fonts[int(face)].get();
}

// HarfBuzz has y up, so it is negated: (1024, 512) becomes (0.5, -0.25).
QPointF inEms(double x, double y) { return {x / unitsPerEm, -y / unitsPerEm}; }

// HarfBuzz turns quadratic curves into cubic ones for a pen that has none.
Owned<hb_draw_funcs_t> makePen()
{
    Owned<hb_draw_funcs_t> pen(hb_draw_funcs_create(), hb_draw_funcs_destroy);
    const auto move = [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, float x, float y, void*) {
        static_cast<QPainterPath*>(path)->moveTo(inEms(x, y));
    };
    const auto line = [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, float x, float y, void*) {
        static_cast<QPainterPath*>(path)->lineTo(inEms(x, y));
    };
    const auto curve
        = [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, float x1, float y1, float x2, float y2, float x, float y,
              void*) { static_cast<QPainterPath*>(path)->cubicTo(inEms(x1, y1), inEms(x2, y2), inEms(x, y)); };
    hb_draw_funcs_set_move_to_func(pen.get(), move, nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(pen.get(), line, nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(pen.get(), curve, nullptr, nullptr);
    return pen;
}

} // namespace

ShapedText shapeText(Face face, const QString& text)
{
    const Owned<hb_buffer_t> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf16(buffer.get(), text.utf16(), int(text.size()), 0, -1);
    // Shaping needs a direction and a script. They are fixed here rather than guessed from the
    // text, so all text is shaped as left-to-right Latin.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
    hb_shape(fontOf(face), buffer.get(), nullptr, 0);

    unsigned count = 0;
    const auto* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const auto* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    ShapedText shaped;
    for (unsigned index = 0; index < count; ++index) {
        const QPointF offset = inEms(positions[index].x_offset, positions[index].y_offset);
        // After shaping, codepoint holds a glyph id, not a character. The width so far is the
        // pen's position: after an advance of 1024 the next glyph starts at 0.5.
        shaped.glyphs.push_back({glyphs[index].codepoint, offset + QPointF(shaped.width, 0)});
        shaped.width += positions[index].x_advance / unitsPerEm;
    }
    return shaped;
}

QPainterPath glyphOutline(Face face, quint32 glyph)
{
    static const auto pen = makePen();
    QPainterPath path;
    // Contours of a glyph may overlap, and the default odd-even rule would leave holes there.
    path.setFillRule(Qt::WindingFill);
    hb_font_get_glyph_shape(fontOf(face), glyph, pen.get(), &path);
    return path;
}

} // namespace lumora::newsstand
