/*
 * Paints a named scene as a flat picture, built from simple shapes whose places and colours are
 * thrown with dice seeded by the illustration. draw() fits the canvas to the frame, makes an
 * Artist and runs the method that the scene table holds for the name. A scene paints from back to
 * front, since later shapes cover earlier ones. The throws come from one Dice in drawing order, so
 * adding, removing or moving one changes those after it. Progress shifts shapes but never the
 * number of throws, which keeps the frames of a film alike.
 */
#include "newsstand/art/illustration.h"

#include "newsstand/dice.h"

namespace lumora::newsstand {

namespace {

// Every scene is drawn on a canvas of this size, and the numbers below are places on it.
constexpr double canvasWidth = 1600;
constexpr double canvasHeight = 900;
// A low frame loses more sky than ground, since the ground is where things happen.
constexpr double focusHeight = 0.75;

// The far and near colours are the two ends of tone(). A dark light also puts specks in the sky
// and pulls paint() further towards the near colour.
struct Light {
    QRgb zenith, horizon, sun, far, near;
    bool isDark = false;
};

// The aurora scene takes entry 3 by its number, so the order matters.
constexpr std::array<Light, 7> lights{{
    {0x5f8fb4, 0xfbd9b0, 0xfff3d6, 0x9aa3bd, 0x1d3550},
    {0x3b3566, 0xf79a6b, 0xffe2a8, 0xa8627e, 0x241b3d, true},
    {0x5aa9d6, 0xe2f2f2, 0xfffbe6, 0x8fbcc4, 0x16484f},
    {0x0b1633, 0x2c5a85, 0xf4f1dc, 0x2f5079, 0x081226, true},
    {0xe9a35c, 0xfdebc4, 0xfffaf0, 0xd4936b, 0x4d2a2c},
    {0x8aa6d1, 0xfadadf, 0xffffff, 0xb3b4d6, 0x2e3d6b},
    {0x1f6f78, 0xf3dd9a, 0xfff6d8, 0x6fa391, 0x0f3038},
}};
// Scenes also use these by index, such as 0 for hulls and carriages, so a new order recolours
// them.
constexpr std::array<QRgb, 6> paints{0xc8452f, 0xeab04a, 0xf4ecdc, 0x2e6f8e, 0xe07f52, 0x4b8a6f};
constexpr QRgb cream = 0xfbf6ea;
constexpr QRgb lamp = 0xffd984;

// A share of 0 gives `from` and 1 gives `to`; from 100 to 200, a share of 0.25 gives 125. Shares
// must stay within 0 to 1 to keep the channels in range. The result is opaque, as alpha is not
// carried over.
QColor mix(QColor from, QColor to, double share)
{
    const auto channel = [&](int a, int b) { return int(a + (b - a) * share); };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue())};
}

// Works on a copy, and replaces the alpha instead of multiplying it.
QColor faint(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// Draws one scene on a painter that draw() has already scaled to the canvas and set to no pen. The
// helpers rely on that: a shape drawn while a pen is set gets an outline.
class Artist final {
public:
    Artist(QPainter& painter, const Illustration& illustration)
        : m_painter(painter)
        , m_dice(illustration.seed, illustration.scene)
        , m_light(m_dice.pick(lights))
        , m_progress(illustration.progress)
    {
    }

    void fjord()
    {
        sky();
        mountains(600, 3);
        water(600);
        const double x = any(450, 800);
        // The boat sails 420 to the right over a film and bobs by 3, a little over six times, as
        // 40 radians is 6.4 turns.
        boat({x + 420 * m_progress, 760 + 3 * std::sin(40 * m_progress)});
    }

    void harbour()
    {
        sky();
        mountains(640, 2);
        water(650);
        // The row starts left of the canvas, so its first house may be cut by the edge.
        for (double x = any(-60, 0); x < canvasWidth;) {
            const QSizeF size = anySize(120, 170, 130, 230);
            house({QPointF(x, 640 - size.height()), size});
            x += size.width() + 8;
        }
        // The quay covers the houses' feet at 640 and the water's edge at 650.
        box({0, 638, canvasWidth, 18}, tone(1));
        boat({any(900, 1300), 800});
    }

    void city()
    {
        sky();
        // Rows go from far to near, each lower and darker than the one behind it: the back row is
        // 400 to 610 tall, the front row 140 to 390.
        for (int row = 0; row < 3; ++row) {
            for (double x = any(-80, 0); x < canvasWidth;) {
                const QSizeF size = anySize(90, 190, 400 - 130 * row, 610 - 110 * row);
                const QRectF building(QPointF(x, canvasHeight - size.height()), size);
                box(building, tone(0.1 + 0.45 * row));
                if (row > 0)
                    windows(building, 28, 0.35 * row);
                // The back row gets -4 to 0 here, so its buildings touch or overlap, while the
                // front row may leave gaps of up to 60.
                x += size.width() + any(-4, 30 * row);
            }
        }
    }

    void forest()
    {
        sky();
        mountains(620, 1);
        for (int row = 1; row <= 4; ++row)
            trees(500 + 100 * row, 45 * row + 20, tone(row / 4.0));
    }

    void winter()
    {
        sky();
        mountains(600, 2);
        trees(640, 80, tone(0.9));
        ridge(700, 70, 0, mix(Qt::white, m_light.zenith, 0.3));
        const double x = any(250, 1200);
        house({x, 610, 130, 95});
        // This nearer snow crests between y 700 and 763, and goes over whatever of the house and
        // the streaks below it lies under that line.
        ridge(770, 70, 0, mix(Qt::white, m_light.horizon, 0.2));
        // Neighbours stand at least 300 - 140 = 160 apart and a skier is about 150 wide, so they
        // never overlap. The loop variable hides the method of the same name, hence this->.
        for (int skier = 0; skier < 3; ++skier)
            this->skier({420 + 300 * skier + any(0, 140), 785.0 + 12 * skier});
        // Falls last, so that the snow lies over the whole scene.
        specks(140, canvasHeight, 4);
    }

    void aurora()
    {
        // Replaces the light that the constructor picked, before the sky uses it.
        m_light = lights[3];
        sky();
        for (const QRgb color : {0x8d6bf2, 0x49f2b0, 0x7df29a}) {
            const double phase = any(0, 6);
            for (double x = 0; x < canvasWidth; x += 8) {
                const double y = 390 + 110 * std::sin(x / 330 + phase) + 30 * std::sin(x / 90 + phase);
                // Rays are 8.5 wide at steps of 8, so neighbours overlap and no seams show. Each
                // is clear at its top and strongest at its foot, which follows the wave in y.
                const QRectF ray(x, y - 330, 8.5, 330);
                box(ray, fade(ray, faint(color, 0), faint(color, any(0.3, 0.55))));
            }
        }
        mountains(740, 2);
        trees(890, 150, tone(1));
    }

    void wind()
    {
        sky();
        mountains(660, 1);
        water(660);
        for (int index = 0; index < 6; ++index) {
            // Later turbines are taller and stand lower in the picture, so they look nearer. The
            // foot is at 675 + 32 * index, and the hub is one height above it.
            const double height = 170 + 65 * index;
            // The remainder scatters them across the width: 160, 780, 1400, 670, 1290 and 560,
            // before the throw is added.
            const QPointF hub(160 + (index * 620) % 1350 + any(0, 80), 675 + 32 * index - height);
            shape({hub + QPointF(-3, 0), hub + QPointF(3, 0), hub + QPointF(height / 45, height),
                      hub + QPointF(-height / 45, height)},
                cream);
            // Three equal blades look the same again after 120 degrees, so this range covers every
            // position.
            const double turn = any(0, 120);
            for (int blade = 0; blade < 3; ++blade) {
                // The blade is drawn around the origin, so it is turned first and then moved to
                // the hub.
                const auto place = QTransform::fromTranslate(hub.x(), hub.y()).rotate(turn + 120 * blade);
                shape(place.map(QPolygonF({{0, -3}, {height * 0.48, 0}, {height * 0.08, height / 32}})), cream);
            }
            disc(hub, height / 45, paints[0]);
        }
    }

    void railway()
    {
        sky();
        mountains(760, 2);
        // A path fills by the odd-even rule unless told otherwise, so the rounded rectangles
        // inside the big one become openings. Their lower ends lie at 1080, below the canvas,
        // which leaves arches with piers 45 wide.
        QPainterPath viaduct;
        viaduct.addRect(0, 600, canvasWidth, 500);
        for (double x = -20; x < canvasWidth; x += 210)
            viaduct.addRoundedRect(x, 640, 165, 440, 82, 82);
        m_painter.fillPath(viaduct, tone(0.85));
        const double start = any(150, 550);
        for (int carriage = 0; carriage < 4; ++carriage) {
            // The carriages end at 598, just above the deck at 600, with gaps of 6 between them.
            const QRectF body(start + 226 * carriage, 536, 220, 62);
            box(body, QColor(paints[0]), 14);
            for (int window = 0; window < 5; ++window)
                box({body.x() + 18 + 38 * window, 550, 28, 20}, QColor(lamp), 4);
        }
        trees(900, 150, tone(1));
    }

    void pitch()
    {
        // From here on the origin is the middle of the field. The turn is undone by the restore()
        // in draw().
        m_painter.translate(800, 450);
        m_painter.rotate(any(-28, 28));
        const QColor grass = m_dice.pick(std::array{0x3f8f5a, 0x2f7d63, 0x5a9a4a});
        // The stripes reach 1000 from the middle in each direction, more than the 918 to a corner
        // of the canvas, so grass fills it at every angle. An odd negative stripe gives -1, which
        // still counts as odd, and darker(100) leaves the colour as it is.
        for (int stripe = -8; stripe < 8; ++stripe)
            box({125.0 * stripe, -1000, 126, 2000}, grass.darker(stripe % 2 ? 100 : 110));
        // With a pen set, the transparent disc becomes a ring. The pen must be taken away again
        // before the players are drawn.
        m_painter.setPen(QPen(QColor(cream), 7));
        disc({}, 210, Qt::transparent);
        m_painter.drawLine(0, -1000, 0, 1000);
        m_painter.setPen(Qt::NoPen);
        for (int player = 0; player < 16; ++player) {
            const QPointF place{-700.0 + 92 * player, any(-340, 340)};
            line(place, place + QPointF(62, 44), 34, faint(Qt::black, 0.16));
            line(place - QPointF(4, 22), place + QPointF(4, 22), 32, paints[player % 2 ? 0 : 2]);
            disc(place, 14, m_dice.pick(std::array{0x2b211c, 0xd9a441, 0x6b4226}));
        }
        disc({any(-150, 150), 40}, 12, Qt::white);
    }

    void stage()
    {
        const QRectF all(0, 0, canvasWidth, canvasHeight);
        box(all, fade(all, QColor(0x150f2e), mix(m_dice.pick(paints), 0x52246b, 0.5)));
        for (double x = 100; x < canvasWidth; x += 280) {
            const double aim = any(450, 1150);
            // Each beam widens from 16 at the lamp to 400 at the floor, and its low alpha lets
            // crossing beams blend.
            shape({{x - 8, 0}, {x + 8, 0}, {aim + 200, 700}, {aim - 200, 700}}, faint(m_dice.pick(paints), 0.25));
        }
        for (int singer = 0; singer < 5; ++singer)
            person({480.0 + 160 * singer, any(510, 540)}, 26, 0x150f2e);
        // Drawn after the singers to hide the ends of their bodies, which reach at least 510 + 26
        // + 169 = 705.
        box({0, 690, canvasWidth, 210}, QColor(0x2a1a45));
        for (double x = 0; x < canvasWidth; x += 105)
            person({x, any(760, 820)}, 36, 0x0b0819);
    }

    void books()
    {
        box({0, 0, canvasWidth, canvasHeight}, tone(0.95));
        for (const double shelf : {270, 570, 870}) {
            for (double x = 10; x < canvasWidth;) {
                const QSizeF size = anySize(36, 78, 160, 245);
                box({QPointF(x, shelf - size.height()), size}, paint(), 4);
                // The label is inset by 8 on each side, which leaves 20 even on the narrowest
                // book.
                box({x + 8, shelf - size.height() + 26, size.width() - 16, any(6, 50)}, faint(tone(1), 0.35));
                // About one book in nine is followed by a gap.
                x += size.width() + (m_dice.oneIn(9) ? 70 : 4);
            }
            box({0, shelf, canvasWidth, 22}, QColor(0xb9875a));
        }
    }

    void table()
    {
        box({0, 0, canvasWidth, canvasHeight}, mix(m_dice.pick(paints), m_light.near, 0.3));
        // Stripes both ways make a checked cloth, whiter where they cross. The rows past 900 fall
        // outside the canvas.
        for (double at = 0; at < canvasWidth; at += 160) {
            box({at, 0, 80, canvasHeight}, faint(Qt::white, 0.08));
            box({0, at, canvasWidth, 80}, faint(Qt::white, 0.08));
        }
        plate({800, 450}, 310);
        // With a radius below 190 these rims stay clear of the middle plate, which spans x 490 to
        // 1110.
        for (const QPointF place : {QPointF(250, 190), QPointF(290, 720), QPointF(1350, 220), QPointF(1380, 740)})
            plate(place, any(110, 190));
    }

    void chart()
    {
        box({0, 0, canvasWidth, canvasHeight}, mix(m_light.horizon, cream, 0.4));
        disc({any(300, 700), 300}, 200, paints[1]);
        // Starts outside the canvas, so the line comes in from the left edge.
        QPointF last(-50, 640);
        for (int bar = 0; bar < 12; ++bar) {
            // Each bar gains 38 on average, but the throw of up to 130 lets one end lower than the
            // bar before it. The box is a full canvas tall, so its foot is always out of sight.
            const QPointF top{110.0 + 125 * bar, 720 - 38 * bar - any(0, 130)};
            box({top.x() - 50, top.y(), 100, canvasHeight}, tone(0.2 + bar / 14.0), 8);
            line(last, top - QPointF(0, 70), 9, paints[0]);
            // Moves `last` to the new point while drawing it, for the next stretch of line to
            // start from.
            disc(last = top - QPointF(0, 70), 16, paints[0]);
        }
    }

    void pattern()
    {
        constexpr double side = 225;
        // Eight columns and four rows cover x -100 to 1700 and y 0 to 900. The extra unit on each
        // side closes the seams.
        for (int tile = 0; tile < 32; ++tile) {
            const QRectF square(tile % 8 * side - 100, tile / 8 * side, side + 1, side + 1);
            const int ground = m_dice.below(paints.size());
            // Two steps on in a list of six is never the ground's own colour.
            const QColor ink = m_dice.oneIn(3) ? tone(1) : QColor(paints[(ground + 2) % paints.size()]);
            box(square, QColor(paints[ground]));
            m_painter.save();
            // Cuts a disc centred on a corner down to a quarter. The clip must intersect, since
            // replacing it would drop the frame's clip set in draw().
            m_painter.setClipRect(square, Qt::IntersectClip);
            if (m_dice.oneIn(3))
                disc(square.center(), side / 2.6, ink);
            else
                disc(m_dice.pick(QPolygonF(square)), side, ink);
            m_painter.restore();
        }
    }

private:
    double any(double low, double high) { return m_dice.between(low, high); }
    // The width is thrown before the height. Where two throws share a statement they stand in
    // braces, which are evaluated from left to right; as arguments of one call their order would
    // be up to the compiler.
    QSizeF anySize(double narrowest, double widest, double lowest, double tallest)
    {
        const double width = any(narrowest, widest);
        return {width, any(lowest, tallest)};
    }
    // Nearness runs from 0 for the farthest things to 1 for the nearest, and must stay within
    // that.
    QColor tone(double nearness) const { return mix(m_light.far, m_light.near, nearness); }
    QColor paint() { return mix(m_dice.pick(paints), m_light.near, m_light.isDark ? 0.25 : 0.05); }

    // The gradient lies in canvas coordinates, and beyond the area's ends it goes on in the end
    // colours.
    static QBrush fade(const QRectF& area, QColor top, QColor bottom)
    {
        QLinearGradient gradient(area.topLeft(), area.bottomLeft());
        gradient.setStops({{0, top}, {1, bottom}});
        return gradient;
    }

    void box(const QRectF& area, const QBrush& brush, double radius = 0)
    {
        m_painter.setBrush(brush);
        m_painter.drawRoundedRect(area, radius, radius);
    }

    void disc(QPointF centre, double radius, QColor color)
    {
        m_painter.setBrush(color);
        m_painter.drawEllipse(centre, radius, radius);
    }

    void shape(const QList<QPointF>& corners, QColor color)
    {
        m_painter.setBrush(color);
        m_painter.drawPolygon(corners);
    }

    // Leaves the painter without a pen, as the other helpers expect.
    void line(QPointF from, QPointF to, double width, QColor color)
    {
        m_painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        m_painter.drawLine(from, to);
        m_painter.setPen(Qt::NoPen);
    }

    void specks(int count, double depth, double largest)
    {
        for (int speck = 0; speck < count; ++speck) {
            const QPointF place{any(0, canvasWidth), any(0, depth)};
            disc(place, any(1, largest), faint(Qt::white, 0.75));
        }
    }

    // Must run before water(), which lays its glitter under the sun's place set here.
    void sky()
    {
        // The fade ends at 560, and below that the sky keeps the horizon's colour.
        box({0, 0, canvasWidth, canvasHeight}, fade({0, 0, 1, 560}, m_light.zenith, m_light.horizon));
        if (m_light.isDark)
            specks(70, 330, 2.4);
        m_sun = {any(350, 1300), any(190, 300) - 90 * m_progress};
        // Two faint halos go under the sun, the widest first. The sun itself climbs 90 over a
        // film.
        disc(m_sun, 135, faint(m_light.sun, 0.12));
        disc(m_sun, 98, faint(m_light.sun, 0.2));
        disc(m_sun, 64, m_light.sun);
        for (int cloud = 0; cloud < 4; ++cloud) {
            const QRectF band{QPointF{any(-100, 1500) + 80 * m_progress, any(60, 320)}, anySize(180, 380, 22, 30)};
            box(band, faint(m_light.sun, 0.22), 14);
            box(band.translated(70, band.height() + 8), faint(m_light.sun, 0.14), 14);
        }
    }

    // Fills everything from a wavy skyline down to the bottom of the canvas. The swell lies
    // between 0.1 and 1, so without roughness the line stays within `height` above the foot.
    void ridge(double foot, double height, double roughness, QColor color)
    {
        const double phase = any(0, 6);
        const double wavelength = any(150, 260);
        // The two bottom corners come first, from right to left, so that the skyline from left to
        // right closes the polygon without crossing itself.
        QList<QPointF> outline{{canvasWidth, canvasHeight}, {0, canvasHeight}};
        // Long steps with rough throws give jagged peaks, and short ones give smooth snow. Both
        // steps land exactly on 1600.
        for (double x = 0; x <= canvasWidth; x += roughness > 0 ? 50 : 10) {
            const double swell = 0.55 + 0.3 * std::sin(x / wavelength + phase) + 0.15 * std::sin(x / 410 + 2 * phase);
            outline << QPointF(x, foot - height * (swell + any(-roughness, roughness)));
        }
        shape(outline, color);
    }

    void mountains(double foot, int ranges)
    {
        // Each nearer range is 110 lower, so the ones behind show above it: 340, 230 and 120. A
        // fourth would be just 10 high.
        for (int range = 0; range < ranges; ++range)
            ridge(foot, 340 - 110 * range, 0.07, tone(0.33 * range));
    }

    void water(double level)
    {
        const QRectF area(0, level, canvasWidth, canvasHeight - level);
        box(area, fade(area, mix(m_light.horizon, m_light.zenith, 0.45), tone(0.85)));
        for (double y = level + 14; y < canvasHeight; y += 19) {
            // Glitter spreads as the water comes nearer. With the level at 600 the throw is 25 to
            // 67 at y 614, but 25 to 200 at y 880. The sine adds up to 12 either way and makes it
            // shimmer through a film.
            const double reach = any(25, 60 + (y - level) / 2) + 12 * std::sin(y + 25 * m_progress);
            box({m_sun.x() - reach, y, 2 * reach, 5}, faint(m_light.sun, 0.4), 3);
            box({any(0, canvasWidth), y, reach, 3}, faint(m_light.horizon, 0.25));
        }
    }

    void trees(double foot, double tallest, QColor color)
    {
        // The ground under the trees is filled in their colour, and starts one higher to leave no
        // seam.
        box({0, foot - 1, canvasWidth, canvasHeight}, color);
        for (double x = 0; x < canvasWidth; x += tallest * any(0.15, 0.6)) {
            const double height = tallest * any(0.6, 1.4);
            // Three overlapping triangles, each narrower than the one below. A tree of height 100
            // has half-widths of 30, 21.6 and 13.8, and its tip at 109.
            for (const double tier : {0.0, 0.28, 0.54}) {
                const double reach = height * 0.3 * (1 - tier);
                const double y = foot - height * tier;
                shape({{x - reach, y}, {x + reach, y}, {x, y - height * 0.55}}, color);
            }
        }
    }

    void windows(const QRectF& wall, double pitch, double brightness)
    {
        // One column fewer than would fit leaves a border. A wall narrower than two pitches gets
        // no windows.
        const int columns = int(wall.width() / pitch) - 1;
        for (double y = wall.top() + pitch / 2; y < wall.bottom() - pitch; y += pitch * 1.35) {
            for (int column = 0; column < columns; ++column) {
                // The quarter centres the row, as a window is half a pitch wide. Two columns at a
                // pitch of 38 span -28.5 to -9.5 and 9.5 to 28.5 from the middle.
                const double x = wall.center().x() + (column - columns / 2.0 + 0.25) * pitch;
                box({x, y, pitch / 2, pitch * 0.7}, m_dice.oneIn(2) ? faint(lamp, brightness) : faint(tone(1), 0.5));
            }
        }
    }

    // The gable rises above the given wall by half its width, so callers must leave room for it.
    void house(const QRectF& wall)
    {
        const QColor color = paint();
        const QPointF peak(wall.center().x(), wall.top() - wall.width() * 0.5);
        shape({wall.bottomLeft(), wall.topLeft(), peak, wall.topRight(), wall.bottomRight()}, color);
        line(wall.topLeft(), peak, 9, tone(1));
        line(wall.topRight(), peak, 9, tone(1));
        windows(wall, 38, 1);
        // Faint streaks in the house's colour, shifted at random, from 24 below the wall to 0.7 of
        // its height.
        for (double depth = 24; depth < wall.height() * 0.7; depth += 16)
            box({wall.x() + any(-9, 9), wall.bottom() + depth, wall.width(), 8}, faint(color, 0.3), 4);
    }

    void boat(QPointF keel)
    {
        const auto at = [&](double x, double y) { return keel + QPointF(x, y); };
        // Mast and cabin come before the hull, which covers their lower ends. Places are measured
        // from the keel, with negative y upwards.
        line(at(-10, -30), at(-10, -170), 5, tone(1));
        line(at(-10, -160), at(125, -55), 2, tone(1));
        box({at(-90, -100), QSizeF(70, 66)}, QColor(cream), 6);
        box({at(-76, -86), QSizeF(44, 20)}, tone(0.8), 3);
        shape({at(-125, -42), at(135, -58), at(95, 0), at(-108, 0)}, paints[0]);
        box({at(-170, 0), QSizeF(290, 5)}, faint(cream, 0.6), 3);
    }

    void person(QPointF head, double radius, QColor color)
    {
        disc(head, radius, color);
        box({head.x() - 1.4 * radius, head.y() + radius, 2.8 * radius, 6.5 * radius}, color, radius);
    }

    void skier(QPointF foot)
    {
        const auto at = [&](double x, double y) { return foot + QPointF(x, y); };
        line(at(-75, 0), at(70, 0), 4, tone(1));
        line(at(-38, -5), at(0, -52), 13, tone(1));
        line(at(20, -5), at(4, -52), 13, tone(1));
        line(at(48, -72), at(5, -2), 3, tone(1));
        // Gives paint 0 or paint 3.
        const QColor jacket = paints[3 * m_dice.below(2)];
        line(at(2, -56), at(22, -92), 24, jacket);
        line(at(22, -90), at(48, -72), 9, jacket);
        disc(at(34, -116), 12, paints[1]);
    }

    void plate(QPointF centre, double radius)
    {
        disc(centre + QPointF(14, 18), radius, faint(Qt::black, 0.2));
        disc(centre, radius, cream);
        disc(centre, radius * 0.76, m_dice.pick(std::array{0xe9b44c, 0xf0dfb8, 0xd9703a}));
        // The golden angle spreads the pieces evenly.
        for (int piece = 0; piece < 34; ++piece) {
            // The square root gives each piece about the same area around it. The last lies at
            // 0.11 * sqrt(33) = 0.63 of the radius, and with the largest size of 0.09 it stays
            // inside the food's 0.76.
            const QPointF place
                = centre + QPointF(std::cos(2.4 * piece), std::sin(2.4 * piece)) * radius * 0.11 * std::sqrt(piece);
            const QColor color = m_dice.pick(std::array{0xc8452f, 0x4b8a4f, 0xfbf6ea, 0x86a845});
            disc(place, radius * any(0.03, 0.09), color);
        }
    }

    QPainter& m_painter;
    // Must be declared before the light, which is picked with these dice during construction.
    Dice m_dice;
    Light m_light;
    double m_progress;
    QPointF m_sun;
};

// The map sorts its keys, so scenes() lists the names alphabetically. A name that is not here is
// drawn as a pattern.
const QMap<QString, void (Artist::*)()> sceneTable{{"aurora", &Artist::aurora}, {"books", &Artist::books},
    {"chart", &Artist::chart}, {"city", &Artist::city}, {"fjord", &Artist::fjord}, {"forest", &Artist::forest},
    {"harbour", &Artist::harbour}, {"pattern", &Artist::pattern}, {"pitch", &Artist::pitch},
    {"railway", &Artist::railway}, {"stage", &Artist::stage}, {"table", &Artist::table}, {"wind", &Artist::wind},
    {"winter", &Artist::winter}};

} // namespace

QStringList Illustration::scenes() { return sceneTable.keys(); }

void Illustration::draw(QPainter& painter, const QRectF& frame) const
{
    // The larger of the two ratios makes the canvas cover the frame both ways.
    const double scale = std::max(frame.width() / canvasWidth, frame.height() / canvasHeight);
    // Scenes may change the transform, so the caller's painter is saved around the whole drawing.
    painter.save();
    // Set before the transform, as the frame is in the caller's coordinates.
    painter.setClipRect(frame);
    // Places the canvas point (800, 675) three quarters down the frame. In a frame of 1600 by 500
    // the scale is 1 and 400 must go: 300 from the top and 100 from the bottom.
    painter.translate(frame.center().x(), frame.top() + frame.height() * focusHeight);
    painter.scale(scale, scale);
    painter.translate(-canvasWidth / 2, -canvasHeight * focusHeight);
    painter.setPen(Qt::NoPen);
    Artist artist(painter, *this);
    (artist.*sceneTable.value(scene, &Artist::pattern))();
    painter.restore();
}

} // namespace lumora::newsstand
