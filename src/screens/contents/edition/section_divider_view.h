// The narrow band that opens a section among the article covers: the section's colour, with its title reading upwards.
#pragma once

#include "platform/graphics/font.h"
#include "platform/ui/view.h"

namespace lumora {

class QELArticleScrollSectionView final : public View {
public:
    using View::View;

    const QString& title() const { return m_title; }
    void setTitle(const QString&);
    Color sectionColor() const { return m_sectionColor; }
    void setSectionColor(Color);
    // Takes effect at the next drawing.
    void setFont(const Font& font) { m_font = font; }

    void draw(QPainter&) override;

protected:
    void setup() override;

private:
    QString m_title;
    Color m_sectionColor = Color::rgb(0, 0, 1);
    Font m_font;
};

} // namespace lumora
