// Lists what can be done with something shared: copying its link, mailing it, and the caller's own activities.
// Show it in a Popover or with presentIn(); it takes itself down. The arrows, Tab, Enter and Escape work in it.
#pragma once

#include "platform/ui/controls/share_activity.h"
#include "platform/ui/view_controller.h"

namespace lumora {

class ShareSheet final : public ViewController {
public:
    // The type is empty when the reader closed the sheet without choosing.
    using Completion = std::function<void(const QString& activityType, bool completed)>;

    explicit ShareSheet(ShareContent, std::vector<ShareActivityPtr> extraActivities = {});
    ~ShareSheet() override;

    // Those that are offered, in order.
    const std::vector<ShareActivityPtr>& activities() const;
    void setCompletion(Completion);

    // Slides up from the bottom of `host`, with a cancel button. It stays alive while it is shown.
    void presentIn(View& host, bool animated = true);

    // As if the reader had done it.
    void choose(int activityIndex);
    void cancel();

protected:
    void loadView() override;

private:
    struct Sheet;
    const std::unique_ptr<Sheet> m_sheet;
};

} // namespace lumora
