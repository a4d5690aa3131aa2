/*
 * Lists the activities that can take the content, and reports what was chosen or that nothing was.
 * The list appears in a scrim of its own through presentIn(), or as the content of a popover, and
 * takeDown() closes whichever it is in. choose() and cancel() both pass through takeDown(), where
 * a flag lets only the first answer of a showing through. The flag is cleared each time the list
 * comes into a window.
 */
#include "platform/ui/controls/share_sheet.h"

#include "platform/ui/controls/dialog_parts.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/controls/popover.h"
#include "platform/ui/view_animation.h"

#include <QKeyEvent>

namespace lumora {
namespace {

constexpr float kWidth = 300;
constexpr float kHeadingHeight = 58;
constexpr float kRowHeight = 48;
constexpr float kMargin = 18;
constexpr Size kIconSize{24, 24};
constexpr float kSheetMargin = 10;

// Hears the keys, and tells when it comes into a window.
class ListView final : public View {
public:
    using View::View;

    ButtonRing buttons;
    Task onShown;

    bool keyEvent(const QKeyEvent& event) override { return event.type() == QEvent::KeyPress && buttons.press(event); }
    void didMoveToWindow() override
    {
        // Also called on leaving, when the window is null, and that must not open the sheet for a
        // new answer.
        if (window())
            onShown();
    }
};

void addHeading(View& to, const ShareContent& content)
{
    const auto addLine = [&](float top, const QString& text, const Font& font, Color color) {
        const auto label = to.add<Label>(Rect{kMargin, top, kWidth - 2 * kMargin, 18});
        label->setText(text);
        label->setFont(font);
        label->setTextColor(color);
    };
    const QString host = content.url.host();
    const QString title = content.text.isEmpty() ? "Del" : content.text.simplified();
    // Without a host the title stands alone in the middle: (58 - 18) / 2 = 20. With one, the two
    // lines run from 12 to 30 and from 30 to 48.
    addLine(host.isEmpty() ? 20 : 12, title, Font::boldSystem(14), palette::kText);
    addLine(30, host, Font::system(12), palette::kSecondaryText);
}

std::shared_ptr<Button> addRow(View& to, float top, const ShareActivity& activity)
{
    const auto row = to.add<DialogButton>(Rect{0, top, kWidth, kRowHeight}, activity.title());
    row->setTitleColor(palette::kText);
    row->setContentHorizontalAlignment(TextAlignment::Left);
    // The title begins at 18 + 24 + 14 = 56, to the right of the icon, which is a separate view on
    // the button.
    row->setContentEdgeInsets({.left = kMargin + kIconSize.width + 14, .right = kMargin});

    const auto icon = row->add<ImageView>(Rect::at({kMargin, (kRowHeight - kIconSize.height) / 2}, kIconSize));
    icon->setContentMode(ContentMode::ScaleAspectFit);
    icon->setImage(activity.image().asTemplate());
    // Added after the row, so that it lies over the row's upper edge.
    addHairline(to, {0, top, kWidth, 1});
    return row;
}

} // namespace

struct ShareSheet::Sheet {
    ShareContent content;
    std::vector<ShareActivityPtr> activities;
    Completion completion;
    std::weak_ptr<Scrim> scrim;
    bool isAnswered = false;
    // Holds the subscription to the popover's dismissals for one showing.
    Lifetime whileShown;

    // Answers false when the sheet has had its answer already.
    bool takeDown(ShareSheet& sheet)
    {
        // Set before anything is closed, so an answer that arrives during the closing is turned
        // away.
        if (std::exchange(isAnswered, true))
            return false;
        // The pointer is set only by presentIn(). Without it the sheet looks for a popover around
        // its view, and if there is none either, the answer still counts.
        if (const auto own = std::exchange(scrim, {}).lock())
            own->close(true);
        else if (const auto popover = Popover::containing(sheet.view().get()))
            popover->dismiss();
        return true;
    }
};

ShareSheet::ShareSheet(ShareContent content, std::vector<ShareActivityPtr> extraActivities)
    : m_sheet(new Sheet{std::move(content), {copyLinkActivity(), mailActivity()}})
{
    auto& all = m_sheet->activities;
    all.insert(all.end(), extraActivities.begin(), extraActivities.end());
    // Nulls go first, as canPerform() cannot be asked of them. The rows know their activities by
    // index, so the list must not change after this.
    std::erase_if(all, [this](const ShareActivityPtr& each) { return !each || !each->canPerform(m_sheet->content); });
}

ShareSheet::~ShareSheet() = default;

const std::vector<ShareActivityPtr>& ShareSheet::activities() const { return m_sheet->activities; }

void ShareSheet::setCompletion(Completion completion) { m_sheet->completion = std::move(completion); }

void ShareSheet::loadView()
{
    const int count = int(activities().size());
    // Three activities make it 58 + 3 * 48 = 202 points high.
    const auto list = make<ListView>(Rect{0, 0, kWidth, kHeadingHeight + kRowHeight * float(count)});
    list->setBackgroundColor(palette::kPanel);
    list->setIdentifier("share sheet");
    addHeading(*list, m_sheet->content);
    for (int index = 0; index < count; ++index) {
        const auto row = addRow(*list, kHeadingHeight + kRowHeight * float(index), *activities()[index]);
        row->onTap(lifetime(), [this, index] { choose(index); });
        list->buttons.add(row);
    }
    list->onShown = guarded(this, [this] {
        // The same sheet may be shown again, and each showing gets one answer.
        m_sheet->isAnswered = false;
        m_sheet->whileShown.reset();
        view()->becomeFirstResponder();
        // In a popover, a touch outside reaches the popover's scrim and not this sheet, so its
        // signal is what tells of the cancelling.
        if (const auto popover = Popover::containing(view().get()))
            popover->dismissedByUser() | subscribe(m_sheet->whileShown, [this] { cancel(); });
    });
    setView(list);
}

void ShareSheet::presentIn(View& host, bool animated)
{
    const auto scrim = host.add<Scrim>(host.bounds());
    scrim->setBackgroundColor(palette::kScrim);
    // This is also what keeps the sheet alive.
    scrim->onEscape = scrim->onTouchOutside = [self = strong(this)] { self->cancel(); };
    scrim->open(animated);
    m_sheet->scrim = scrim;

    const Rect list = view()->bounds();
    // The list, a gap and the cancel button: 202 + 10 + 48 = 260. In an area 600 high the stack
    // then begins at 600 - 10 - 260 = 330.
    const float height = list.height + kSheetMargin + kRowHeight;
    const Rect area = scrim->bounds();
    const auto stack
        = scrim->add<View>(Rect{area.midX() - kWidth / 2, area.maxY() - kSheetMargin - height, kWidth, height});
    stack->addSubview(makePanel(list));
    // back() is the panel added just before, so nothing may be added in between.
    stack->subviews().back()->addSubview(view());
    stack->addSubview(makePanel({0, height - kRowHeight, kWidth, kRowHeight}));
    const auto button = stack->subviews().back()->add<DialogButton>(Rect{0, 0, kWidth, kRowHeight}, "Avbryt");
    button->titleLabel()->setFont(Font::boldSystem(16));
    button->onTap(lifetime(), [this] { cancel(); });

    if (!animated)
        return;
    // Starts right below the lower edge: in that example 270 points down, from 330 to 600. It is
    // set outside the animation, which then brings the stack to its place.
    stack->setTransform(Transform3D::translation(0, height + kSheetMargin));
    animate({.duration = 0.25, .curve = TimingCurve::easeOut()}, [&] { stack->setTransform({}); });
}

void ShareSheet::choose(int activityIndex)
{
    // Closing may let go of the last other reference to the sheet, which is still used below.
    const auto keptAlive = strong(this);
    // The index is checked first, so a wrong one neither closes the sheet nor uses up its answer.
    if (activityIndex < 0 || activityIndex >= std::ssize(activities()) || !m_sheet->takeDown(*this))
        return;
    const ShareActivityPtr activity = activities()[activityIndex];
    // The activity may take its time, and outlive the sheet.
    activity->perform(m_sheet->content, [activity, completion = m_sheet->completion](bool completed) {
        if (completion)
            completion(activity->type(), completed);
    });
}

void ShareSheet::cancel()
{
    const auto keptAlive = strong(this);
    // An empty type with false stands for a cancelled sheet. After a choice takeDown() answers
    // false, and nothing is reported here.
    if (m_sheet->takeDown(*this) && m_sheet->completion)
        m_sheet->completion({}, false);
}

} // namespace lumora
