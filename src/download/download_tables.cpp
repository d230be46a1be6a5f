/*
 * Holds the state shared by an import run and drives the window's status controls. The show
 * functions call the callbacks of importview and skip one that is unset, so a run works without a
 * window. Progress comes in two ways: progressstep counts lines and moves the bar each time, while
 * showstep remembers the newest step and draws it when its pace is due, leaving showlaststep to
 * draw what is left.
 */
#include "download/download_tables.h"

#include <algorithm>

#include "download/download_view.h"
#include "download/web_download_state.h"
#include "platform/notifier.h"
#include "platform/repaint_pace.h"

namespace qarn::download {

std::string importfilepath;
std::string chosenfilepath;
std::string chosenfolder;
int progresscount = 0;
int progresstotal = 1;
platform::Table<store::stockmasterrecord> runaddedlist;
int runaddedcount = 0;
int reusedslotcount = 0;
platform::Table<opricoderow> opricodelist;
int opricodecount = 0;
std::int16_t updateautomode = 0;
std::int16_t reservationactive = 0;
runview importview;
historyrangetexts historyrange;
platform::Table<platform::DateTime> newtradingdays;
platform::Table<double> indexvolumes;
int marginreferenceday = 0;
platform::Table<platform::DateTime> newmarginweeks;
std::vector<std::string> refusedlines;
std::vector<std::string> failedpages;

void showcaption(const std::string& caption)
{
    if (importview.caption) {
        importview.caption(caption);
    }
}

void showtask(std::string_view task)
{
    showcaption("株ぽるてむ（" + std::string(task) + "）");
}

void showlabel(const std::string& text)
{
    if (importview.label) {
        importview.label(text);
    }
}

void showupdateday(platform::DateTime date)
{
    if (importview.updateday) {
        importview.updateday("株価更新日付：" + platform::formatDate(date));
    }
}

void showprogressvalue(int value)
{
    if (importview.progress) {
        importview.progress(std::clamp(value, 0, 100));
    }
}

// A total below 1 counts as 1, which keeps the division defined: 0 of 0 gives 0 and 5 of 0 is cut
// to 100. Fractions are dropped, so 7 of 200, 3.5 percent, gives 3.
int progresspercent(int count, int total)
{
    float share = static_cast<float>(count) / static_cast<float>(std::max(total, 1)) * 100.0F;
    return std::clamp(static_cast<int>(share), 0, 100);
}

void showprogress(int count, int total) { showprogressvalue(progresspercent(count, total)); }

void showprogressbar(bool shown)
{
    if (importview.progressshown) {
        importview.progressshown(shown);
    }
}

void progressstep()
{
    ++progresscount;
    showprogress(progresscount, progresstotal);
}

namespace {

struct pacedstep {
    platform::RepaintPace pace;
    std::string label;
    int count = 0;
    int total = 1;
    // True at the start, so showlaststep draws nothing before a first step.
    bool shown = true;
};

pacedstep laststep;

}  // namespace

void showstep(const std::string& label, int count, int total)
{
    laststep.label = label;
    laststep.count = count;
    laststep.total = total;
    laststep.shown = false;
    // With the pace due at steps 1 and 40 of 50, steps 41 to 50 stay undrawn until the caller's
    // showlaststep shows step 50.
    if (laststep.pace.due()) {
        showlaststep();
        platform::notifier().yieldToEvents();
    }
}

void showlaststep()
{
    if (!laststep.shown) {
        showlabel(laststep.label);
        showprogress(laststep.count, laststep.total);
        laststep.shown = true;
    }
}

void resetdownloadtables()
{
    importfilepath.clear();
    chosenfilepath.clear();
    chosenfolder.clear();
    progresscount = 0;
    progresstotal = 1;
    runaddedlist = {};
    runaddedcount = 0;
    reusedslotcount = 0;
    opricodelist = {};
    opricodecount = 0;
    updateautomode = 0;
    reservationactive = 0;
    importview = {};
    // A fresh pacedstep also drops the pace and label of an earlier run, which code outside this
    // file cannot reach.
    laststep = pacedstep();
    downloadview = {};
    refusedlines.clear();
    historyrange = {};
    newtradingdays.clear();
    indexvolumes.clear();
    marginreferenceday = 0;
    newmarginweeks.clear();
    failedpages.clear();
    resetwebdownloadstate();
}

}  // namespace qarn::download
