// Plays a film from an http or https address into a layer. Without an audio device it plays silently.
// Main thread only.
#pragma once

#include "platform/reactive/property.h"
#include "platform/ui/layer.h"

class QMediaPlayer;

namespace lumora {

class ItemLayer;

inline constexpr const char* kVideoErrorDomain = "VideoErrorDomain";

enum class PlaybackState { Paused, Playing, Finished, Failed };

class VideoPlayer final : public Object {
public:
    // Nothing is fetched before play().
    explicit VideoPlayer(QString url);
    ~VideoPlayer() override;

    // Shows the film as large as fits in its bounds.
    LayerPtr layer() const;

    // After the end, this starts over; after a failure, it tries again.
    void play();
    void pause();
    void seek(double seconds);

    // These are the player's to set.
    Property<PlaybackState> state{PlaybackState::Paused};
    // Whether it is waiting for the network.
    Property<bool> isLoading{false};
    // In seconds. The duration is 0 while it is unknown.
    Property<double> position{0};
    Property<double> duration{0};

    // Why the state is Failed.
    const Error& error() const { return m_error; }

private:
    void open();
    void close();
    void followStatus();
    void fail(int code, const QString& description);

    const QString m_url;
    const bool m_hasSound;
    const std::shared_ptr<ItemLayer> m_layer;
    std::unique_ptr<QMediaPlayer> m_engine;
    Error m_error;
};

} // namespace lumora
