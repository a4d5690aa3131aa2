// A rectangle of content in the tree that the compositor mirrors onto the screen. Main thread only.
#pragma once

#include "platform/base/color.h"
#include "platform/base/object.h"
#include "platform/base/transform.h"
#include "platform/graphics/image.h"
#include "platform/ui/layer_animation.h"

#include <QPainterPath>

#include <vector>

class QPainter;

namespace lumora {

class Layer;
class View;
using LayerPtr = std::shared_ptr<Layer>;

// How a picture is placed in bounds of another size. Redraw draws custom content anew instead of scaling it.
enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

// The values on screen at this moment: the model's, with the running animations laid over them.
struct Presentation {
    Rect bounds;
    Point position;
    Point anchorPoint;
    Transform3D transform;
    float opacity = 1;

    Rect frame() const;
};

class Layer : public Object {
public:
    Layer();
    ~Layer() override;

    // The view that this layer backs, if any. Changes to a layer without one animate by themselves for a quarter
    // second.
    View* view() const;
    // Changes to these properties then show at once.
    void disableImplicitAnimations(const std::vector<LayerProperty>&);
    void disableImplicitAnimations();
    QString name() const;
    void setName(const QString&);

    // The frame is derived: the bounding box, in the superlayer, of the bounds under anchor and transform.
    Rect frame() const;
    void setFrame(const Rect&);
    Rect bounds() const;
    virtual void setBounds(const Rect&);
    Point position() const;
    void setPosition(Point);
    float zPosition() const;
    void setZPosition(float);
    Point anchorPoint() const;
    virtual void setAnchorPoint(Point);
    float anchorPointZ() const;
    virtual void setAnchorPointZ(float);
    Transform3D transform() const;
    void setTransform(const Transform3D&);
    Transform3D sublayerTransform() const;
    virtual void setSublayerTransform(const Transform3D&);

    // Null stands for the screen.
    Point convertPointTo(Point, const Layer* other) const;
    Point convertPointFrom(Point, const Layer* other) const;

    Layer* superlayer() const;
    const std::vector<LayerPtr>& sublayers() const;
    void addSublayer(LayerPtr);
    void insertSublayer(LayerPtr, int index);
    void insertSublayerBelow(LayerPtr, const Layer* sibling);
    void removeFromSuperlayer();

    float opacity() const;
    void setOpacity(float);
    bool isHidden() const;
    void setHidden(bool);
    bool masksToBounds() const;
    void setMasksToBounds(bool);
    // Only what the mask's content covers is shown.
    LayerPtr mask() const;
    void setMask(LayerPtr);
    Color backgroundColor() const;
    virtual void setBackgroundColor(Color);
    float cornerRadius() const;
    void setCornerRadius(float);
    float borderWidth() const;
    void setBorderWidth(float);
    Color borderColor() const;
    void setBorderColor(Color);

    Color shadowColor() const;
    void setShadowColor(Color);
    float shadowOpacity() const;
    void setShadowOpacity(float);
    float shadowRadius() const;
    void setShadowRadius(float);
    Size shadowOffset() const;
    void setShadowOffset(Size);
    // Without a path, the shadow follows the content.
    QPainterPath shadowPath() const;
    void setShadowPath(const QPainterPath&);

    // The picture's cap insets are honoured.
    Image contents() const;
    void setContents(const Image&);
    ContentMode contentMode() const;
    void setContentMode(ContentMode);

    // Has draw() called before the next frame, and again whenever the screen's pixel density changes.
    void setNeedsDisplay();
    // Paints the content in the coordinates of the bounds. A view's layer asks its view.
    virtual void draw(QPainter&);

    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSublayers();

    // Replaces the animation under the same key. An empty key replaces none.
    void addAnimation(LayerAnimation, const QString& key = {});
    bool hasAnimation(const QString& key) const;
    void removeAnimation(const QString& key);
    void removeAllAnimations();
    Presentation presentation() const;

    // Everything else that the layer knows, for the rest of the platform layer.
    struct State;
    State& state() const { return *m_state; }

private:
    const std::unique_ptr<State> m_state;
};

} // namespace lumora
