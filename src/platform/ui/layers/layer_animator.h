// The animations that run on one layer. They are functions of the clock, so they cost nothing until someone looks.
#pragma once

#include "platform/graphics/image.h"
#include "platform/ui/layers/layer_values.h"

#include <QString>

#include <unordered_set>

namespace lumora {

class Layer;

struct RunningAnimation {
    LayerAnimation description;
    QString key;
    // Takes the place of the description's curve.
    std::function<float(float)> pace;
    // The animation block that made it, or 0.
    int blockId = 0;
    bool blocksTouches = false;

    double startTime = 0;
    bool isOver = false;
    Disposable endTimer;
    // How the layer looked before a transition.
    Image snapshot;

    // Seconds from the end of the delay to the end; may be infinite.
    double length() const;
    float progressAt(double time) const;
    int finishedRunsAt(double time) const;
};

class LayerAnimator final {
public:
    explicit LayerAnimator(Layer& layer)
        : m_layer(layer)
    {
    }
    ~LayerAnimator();

    // The layers on which something is running.
    static const std::unordered_set<Layer*>& animatedLayers();

    void add(RunningAnimation);
    const RunningAnimation* find(const QString& key) const;
    void remove(const QString& key);
    void removeAll();

    LayerValues presented(LayerValues model) const;
    const RunningAnimation* transition() const;
    bool blocksTouches() const;
    // Whether nothing that runs will ever end, as with a spinner.
    bool isEndless() const;

private:
    void finish(const RunningAnimation*);
    void removeIf(const std::function<bool(const RunningAnimation&)>&);
    void didChange();

    Layer& m_layer;
    std::vector<std::unique_ptr<RunningAnimation>> m_animations;
};

} // namespace lumora
