#pragma once
// The scheduler's host over the quote feed's core: the relay, the watchdogs, the board's
// cells, the chart window, the chart stock's loaders and the second-stock correlation. The
// quote window derives from it and adds its labels, its start of acquisition, its
// contract option and stock list box, the pop-up and the replay step.

#include "formula/context.h"
#include "realtime/board/feed_scheduler.h"

namespace qarn::realtime {

class feedschedulercorehost : public feedschedulerhost {
public:
    /// Label10 and the redraw of the chart window, while one is open.
    void showcountdown(const std::string& text) override;
    void chartredraw(bool keepcache) override;
    void boardblink() override;
    void relayreceive(int most) override;
    void retrytrace(const std::string& reason) override;
    std::string windowcaption() override;
    int admstockcount() override;
    void feedwatch() override;
    void closeonlyrelink() override;
    bool closeonlyrelinkpending() override;
    void lastpricechange(int row) override;
    void clearopenhighlow(int row) override;
    int minutefileshown() override;
    void chartstockreload(platform::DateTime asof) override;
    secondcorrelationresult secondcorrelation(std::int32_t code) override;
    void secondstockmake(std::int32_t code, platform::DateTime moment) override;

private:
    formula::EvaluationContext context_;
};

}  // namespace qarn::realtime
