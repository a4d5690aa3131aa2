/*
 * Drives a QMediaPlayer and mirrors what it reports in properties that observers can follow.
 * play() makes the engine through open(), which connects the handlers before it sets the source. A
 * failure goes through fail(), which leaves the engine in place until the next play() closes it
 * and opens a new one. The state is only Playing, Paused after playing, or Finished while there is
 * an engine.
 */
#include "platform/media/video_player.h"

#include "platform/base/log.h"
#include "platform/host/item_layer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QQuickItem>

namespace lumora {

namespace {

constexpr double kMillisecondsPerSecond = 1000;

// The address comes from pages and pushes, and the engine would also open local files and capture devices.
bool isWebAddress(const QUrl& url) { return url.isValid() && (url.scheme() == "http" || url.scheme() == "https"); }

// The engine looks for a sound server as it starts, and complains on the console if it finds none.
bool hasAudioDevice()
{
    // The message handler is shared by the whole process, so it is only replaced for this one
    // question and then put back.
    const QtMessageHandler usual = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { LOG_INFO("%@", text); });
    const bool hasOne = !QMediaDevices::defaultAudioOutput().isNull();
    qInstallMessageHandler(usual);
    return hasOne;
}

} // namespace

VideoPlayer::VideoPlayer(QString url)
    : m_url(std::move(url))
    , m_hasSound(hasAudioDevice())
    , m_layer(make<ItemLayer>("import QtMultimedia; VideoOutput {}"))
{
    m_layer->disableImplicitAnimations();
}

VideoPlayer::~VideoPlayer() { close(); }

LayerPtr VideoPlayer::layer() const { return m_layer; }

void VideoPlayer::play()
{
    if (!isWebAddress(QUrl(m_url)))
        return fail(QMediaPlayer::ResourceError, "Only web addresses are played.");
    // close() leaves m_engine null, so a fresh engine is opened below.
    if (state.get() == PlaybackState::Failed)
        close();
    if (!m_engine)
        open();
    state.setIfChanged(PlaybackState::Playing);
    m_engine->play();
}

void VideoPlayer::pause()
{
    // Playing implies that there is an engine, so it needs no check of its own.
    if (state.get() != PlaybackState::Playing)
        return;
    m_engine->pause();
    state.set(PlaybackState::Paused);
}

void VideoPlayer::seek(double seconds)
{
    if (!m_engine || !m_engine->isSeekable() || state.get() == PlaybackState::Failed)
        return;
    // A seek after the end leaves the film paused, and it takes play() to set it going again.
    if (state.get() == PlaybackState::Finished) {
        m_engine->pause();
        state.set(PlaybackState::Paused);
    }
    // Set at once, without waiting for the engine to report it. With a duration of 60, a seek to
    // 75.5 goes to 60, or 60000 milliseconds. While the duration is unknown, every seek goes to 0.
    position.set(std::clamp(seconds, 0.0, duration.get()));
    m_engine->setPosition(qint64(position.get() * kMillisecondsPerSecond));
}

void VideoPlayer::open()
{
    m_engine = std::make_unique<QMediaPlayer>();
    QMediaPlayer* engine = m_engine.get();
    if (m_hasSound)
        engine->setAudioOutput(new QAudioOutput(engine));
    engine->setVideoOutput(&m_layer->item());

    // Queued, so that an observer may let go of the player without pulling the engine from under its own call.
    const auto follow = [&](auto signal, Task handler) {
        // A handler runs after the signal, so it asks the engine for the present value instead of
        // using the signal's argument.
        QObject::connect(engine, signal, engine, guarded(this, [handler] { handler(); }), Qt::QueuedConnection);
    };
    follow(&QMediaPlayer::mediaStatusChanged, [this] { followStatus(); });
    follow(&QMediaPlayer::errorOccurred, [this] { fail(m_engine->error(), m_engine->errorString()); });
    follow(&QMediaPlayer::positionChanged,
        [this] { position.setIfChanged(double(m_engine->position()) / kMillisecondsPerSecond); });
    // Never below 0, since seek() uses the duration as the upper bound of a clamp that starts at
    // 0.
    follow(&QMediaPlayer::durationChanged,
        [this] { duration.setIfChanged(std::max(0.0, double(m_engine->duration()) / kMillisecondsPerSecond)); });

    isLoading.set(true);
    engine->setSource(QUrl(m_url));
}

void VideoPlayer::close()
{
    if (!m_engine)
        return;
    // The order matters. Disconnecting first keeps stop() from queueing new calls, and then the
    // calls already queued are removed. One left over would find m_engine null, or report the old
    // engine's trouble as the new one's.
    m_engine->disconnect(m_engine.get());
    QCoreApplication::removePostedEvents(m_engine.get(), QEvent::MetaCall);
    m_engine->stop();
    // The video item belongs to the layer, which may be gone before the engine is deleted.
    m_engine->setVideoOutput(nullptr);
    m_engine.release()->deleteLater();
}

void VideoPlayer::followStatus()
{
    // A late report must not set isLoading again after a failure.
    if (state.get() == PlaybackState::Failed)
        return;
    const QMediaPlayer::MediaStatus status = m_engine->mediaStatus();
    isLoading.setIfChanged(status == QMediaPlayer::LoadingMedia || status == QMediaPlayer::StalledMedia);
    if (status == QMediaPlayer::InvalidMedia)
        fail(QMediaPlayer::FormatError, m_engine->errorString());
    else if (status == QMediaPlayer::EndOfMedia)
        state.setIfChanged(PlaybackState::Finished);
}

void VideoPlayer::fail(int code, const QString& description)
{
    // Bad media can be reported both as an error and as a status. The first report counts, and its
    // error is kept.
    if (state.get() == PlaybackState::Failed)
        return;
    // Set before the state, so that an observer of Failed can already read error().
    m_error = {kVideoErrorDomain, code, description};
    LOG_INFO("The video could not be played: %@", description);
    isLoading.setIfChanged(false);
    state.set(PlaybackState::Failed);
}

} // namespace lumora
