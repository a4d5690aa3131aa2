// Folds flat content along its middle like paper, into a V whose crease recedes from the viewer.
//
// The content is drawn twice, the two copies tilted opposite ways. They cross at the middle, and on either side of it
// only the nearer one shows. No change to a fold is animated.
#pragma once

#include "kits/geometry/functions.h"
#include "platform/ui/special_layers.h"

namespace lumora {

// About X it is the height that folds; about Y, the width.
enum class HXFoldAxis { X = 0, Y = 1 };
// The first half is the left or the top one.
enum class HXFoldHalf { First = 0, Second = 1 };

class HXFoldLayer : public ReplicatorLayer {
public:
    // It becomes the only sublayer. The fold is not worked out anew until its angle or axis changes.
    const LayerPtr& layerToFold() const { return m_layerToFold; }
    void setLayerToFold(LayerPtr);
    float contentWidth() const { return contentSize().width; }
    float contentHeight() const { return contentSize().height; }

    // An angle of 0 is flat, and pi is closed. The bounds follow the projected rectangle.
    void foldAlongAxis(HXFoldAxis, float angle);
    HXFoldAxis foldAxis() const { return m_axis; }
    void setFoldAxis(HXFoldAxis axis) { foldAlongAxis(axis, m_angle); }
    float foldAngle() const { return m_angle; }
    void setFoldAngle(float angle) { foldAlongAxis(m_axis, angle); }

    // What the folded content covers. Each setter also chooses the axis; more than the content's own size is flat.
    Rect projectedRect() const { return m_projectedRect; }
    float foldWidth() const { return m_projectedRect.width; }
    void setFoldWidth(float);
    float foldHeight() const { return m_projectedRect.height; }
    void setFoldHeight(float);

    // Darkens the second half, from 0 to 1.
    void setSecondFoldShadowAlpha(float);

    // For lighting the halves.
    Transform3D currentTransformForFold(HXFoldHalf) const;
    HXKVector3D centerPointForFold(HXFoldHalf) const;
    HXKVector3D normalVectorForFold(HXFoldHalf) const;
    // The cosine between the half's normal and `direction`. Towards the viewer, it is 1 when flat and 0 when closed.
    float dotProductForFold(HXFoldHalf, HXKVector3D direction) const;

    // The amount is the share of the content's length that stays visible.
    static float calculateAngleForFoldAmount(float amount);
    static float angleWithConstrainsForAngle(float angle);
    static float calculateFoldAmountForAngle(float angle);

    QString description() const;

    // The fold depends on an anchor at the origin and on two instances; any other value throws.
    void setAnchorPoint(Point) override;
    void setAnchorPointZ(float) override;
    void setInstanceCount(int) override;
    // A background would show through the V, so there is none.
    void setBackgroundColor(Color) override {}

protected:
    void setup() override;

private:
    Size contentSize() const;
    void foldToLength(HXFoldAxis, float length, float contentLength);

    LayerPtr m_layerToFold;
    HXFoldAxis m_axis = HXFoldAxis::Y;
    float m_angle = 0;
    Rect m_projectedRect;
};

// Shows a fold layer in perspective.
class HXFoldWithPerspectiveLayer : public Layer {
public:
    const std::shared_ptr<HXFoldLayer>& foldLayer() const { return m_foldLayer; }
    const LayerPtr& layerToFold() const { return m_foldLayer->layerToFold(); }
    // Also takes on its size.
    void setLayerToFold(LayerPtr);

    // The perspective is fixed.
    void setSublayerTransform(const Transform3D&) override;
    void layoutSublayers() override;

protected:
    void setup() override;

private:
    const std::shared_ptr<HXFoldLayer> m_foldLayer = make<HXFoldLayer>();
};

namespace HXFoldLayerHelper {

HXKVector3D applyMatrix(const Transform3D&, HXKVector3D point);
HXKVector3D extractPositionFromTransform(const Transform3D&);
// The cosine between a plane's normal and the direction from its centre to `otherPoint`.
float dotProductForCenterPoint(HXKVector3D center, HXKVector3D normal, HXKVector3D otherPoint);
// How far apart the starts of two equally long lines are when they cross at their middles.
Point startPointDifferenceForTwoLinesOfLength(float length, float angle);

} // namespace HXFoldLayerHelper

} // namespace lumora
