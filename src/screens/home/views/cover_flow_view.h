// "articlecoverflow": the articles of an issue's first section, as a carousel of their covers.
#pragma once

#include "core/services/models/issue_model.h"
#include "screens/home/views/carousel.h"
#include "screens/home/views/home_screen_view.h"

namespace lumora {

class QELHomeScreenViewCoverFlow final : public QELHomeScreenView, public CarouselDataSource, public CarouselDelegate {
public:
    using QELHomeScreenView::QELHomeScreenView;

    const std::shared_ptr<Carousel>& carousel() const { return m_carousel; }
    const IssueModelPtr& model() const { return m_model; }

    const IssuePtr& issue() const { return m_issue; }
    // Refills the carousel, and turns it to the middle article on the tablet and to the first on the phone.
    void setIssue(IssuePtr);

    void layoutSubviews() override;

    int numberOfItemsInCarousel(Carousel&) override;
    ViewPtr viewForItemAtIndex(Carousel&, int index, ViewPtr reusable) override;
    void didSelectItemAtIndex(Carousel&, int index) override;
    float valueForOption(Carousel&, CarouselOption, float defaultValue) override;

private:
    void setup() override;
    void addCarousel();
    void fetchIssue();

    std::shared_ptr<Carousel> m_carousel;
    IssuePtr m_issue;
    IssueModelPtr m_model;
};

} // namespace lumora
