/*
 * Stages hits on screening titles and checks what hitsignaltick makes of them: the blinking tab
 * caption, the sound played and the line written to the sound result file. A hit is a sound text
 * in screeningview plus a blink count and a code in screeningwindow; the tick works on those
 * globals, and the tests then read hitsignals, the recording player and the file. The stop
 * button's clicks and the automatic order countdown use the same fixture. As the state is global,
 * SetUp resets it before each test, and a fixed clock supplies the time.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/sound_player.h"
#include "realtime/feed/trace_append.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/screening_state.h"
#include "realtime/screening/window/hit_signals.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/system_tables.h"
#include "support/temp_folder.h"
#include "realtime/screening/engine/screening_day.h"

namespace qarn::realtime {
namespace {

using platform::SoundKind;
using testday::passday;



// Members are built in the order they are declared, so player must stand before the scope that
// refers to it, and clock_now before the clock that starts from it.
class HitSignalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::appfolder = app.path().string() + "/";
        settings::realtimesettings.RssAnalysisBlinkCount = 3;
        settings::realtimesettings.WaveAudioStop_Number = "1,2,3,4,5,6,7,8,9,10";
        settings::realtimesettings.AutoDealMultiSystemId = "2";
        screeningwindowreset();
        screeningviewreset();
        for (int t = 0; t < analysistitlecount; ++t) {
            screeningview.tabcaptions[static_cast<std::size_t>(t)] = "項目" + std::to_string(t + 1);
        }
        hitsignalsreset();
        // With two stocks the result line ends after its five short fields; with one it goes on
        // with ranges and notes, so the test of those calls registered(1) itself.
        registered(2);
    }
    void TearDown() override
    {
        settings::resetsettings();
        screeningwindowreset();
        screeningviewreset();
        store::resetsystemtables();
        store::resetminutetables();
        traceappendreset();
    }
    void registered(int count)
    {
        screeningwindow.registeredstocks.reset(static_cast<std::size_t>(count));
        for (int k = 1; k <= count; ++k) {
            screeningwindow.registeredstocks[k].code = 1300 + k;
        }
    }
    // Stages a fresh hit for title t, counted from 1 while the arrays count from 0. A blink takes
    // two ticks, one shown and one blank, so 3 blinks give a count of 6. Calling it again for a
    // blinking title starts the count over, and only then does its sound play again.
    void hit(int t, std::int32_t code)
    {
        const auto index = static_cast<std::size_t>(t - 1);
        screeningwindow.titleblinkcounts[index] = static_cast<std::int16_t>(2 * settings::realtimesettings.RssAnalysisBlinkCount);
        screeningwindow.titlehitcodes[index] = code;
    }
    void sound(int t, const std::string& text) { screeningview.soundtexts[static_cast<std::size_t>(t - 1)] = text; }
    // The file holds CP932 and the expected texts are UTF-8, so the bytes are converted before
    // they are compared.
    std::string resultfile() const
    {
        return platform::utf8FromCp932(testing::readBytes(soundresultpath(clock_now)));
    }
    testing::TempFolder app;
    platform::RecordingSoundPlayer player;
    platform::SoundPlayerScope scope{player};
    platform::DateTime clock_now = testday::at(10, 0);
    platform::FixedClock clock{clock_now};
};

TEST_F(HitSignalsTest, AHitBlinksItsTabAndSoundsOnceOnTheFirstTick)
{
    sound(2, "/s/hit.wav");
    hit(2, 1301);
    std::vector<std::string> captions;
    for (int tick = 1; tick <= 8; ++tick) {
        hitsignaltick();
        captions.push_back(hitsignals.tabcaptions[1]);
    }
    // The count of 6 runs out over ticks 1 to 6, caption and blank by turns; ticks 7 and 8 find it
    // used up and leave the caption standing. One sound after eight ticks shows that the later
    // ticks of a hit are silent.
    EXPECT_EQ(captions, (std::vector<std::string>{"項目2", "", "項目2", "", "項目2", "", "項目2", "項目2"}));
    ASSERT_EQ(player.played.size(), 1u);
    EXPECT_EQ(player.played[0], std::make_pair(std::string("/s/hit.wav"), SoundKind::wave));

    settings::realtimesettings.RssAnalysisBlinkCount = 0;
    // With the setting at 0 the staged count is 2 * 0 = 0, which blinks nothing and plays nothing:
    // the player still holds the one sound from before.
    hit(2, 1301);
    hitsignaltick();
    EXPECT_EQ(hitsignals.tabcaptions[1], "項目2");
    EXPECT_EQ(player.played.size(), 1u);
}

TEST_F(HitSignalsTest, TheSoundIsChosenByTheHitStocksCode)
{
    struct Case {
        const char* text;
        std::int32_t code;
        const char* path;
        const char* codefield;
    };
    // A text is an optional default path followed by pairs of code and path. Code 1301 finds its
    // pair and gives the code field 1301; 1332 has none in the same text and takes the default
    // with field 1. Without a leading default the first pair's path stands in, as 7203 shows, and
    // a pair whose path is empty counts as not found.
    for (const Case& c : {Case{"/s/a.wav", 1301, "/s/a.wav", "1"}, Case{"/s/a.wav\r\n", 1301, "/s/a.wav", "1"},
                          Case{"/s/a.wav,1301,/s/b.wav", 1301, "/s/b.wav", "1301"},
                          Case{"/s/a.wav,1301,/s/b.wav", 1332, "/s/a.wav", "1"},
                          Case{"1301,/s/b.wav,1332,/s/c.wav", 1332, "/s/c.wav", "1332"},
                          Case{"1301,/s/b.wav,1332,/s/c.wav", 7203, "/s/b.wav", "1"},
                          Case{"/s/a.wav,1301,", 1301, "/s/a.wav", "1"}}) {
        const soundchoice choice = soundchoose(c.text, c.code);
        EXPECT_EQ(choice.path, c.path) << c.text << " " << c.code;
        EXPECT_EQ(choice.codefield, c.codefield) << c.text << " " << c.code;
    }
    // The test list puts the default first and then the path of each pair, so a text without a
    // default names its first path twice.
    EXPECT_EQ(soundtestlist("1301,/s/b.wav,1332,/s/c.wav"), (std::vector<std::string>{"/s/b.wav", "/s/b.wav", "/s/c.wav"}));
    soundtestplay("/s/a.wav,1301,/s/b.mid,1332,/s/c.WAV");
    EXPECT_EQ(player.played, (std::vector<std::pair<std::string, SoundKind>>{{"/s/a.wav", SoundKind::wave},
                                                                              {"/s/b.mid", SoundKind::midi}}));
}

TEST_F(HitSignalsTest, OneMidiPlaysPerTickAndTheStopListSilencesOnlyWaveSounds)
{
    sound(2, "/s/two.mid");
    sound(3, "/s/three.mid");
    sound(5, "/s/five.wav");
    sound(6, "/s/six.wav");
    sound(7, "/s/seven.WAV");
    settings::realtimesettings.WaveAudioStop_Check = 1;
    // The list mixes in a field that is no number and 150 repeats before the 5, so title 5 is
    // silenced only if the whole list is read.
    std::string stops = "3,x";
    for (int k = 0; k < 150; ++k) {
        stops += ",9";
    }
    settings::realtimesettings.WaveAudioStop_Number = stops + ",5";
    for (int t : {2, 3, 5, 6, 7}) {
        hit(t, 1301);
    }
    // Titles 2 and 3 both hold a MIDI sound and the first takes the tick. Title 5 is silenced by
    // the list, title 6 plays, and title 7 does not, its extension being in capitals.
    hitsignaltick();
    EXPECT_EQ(player.played, (std::vector<std::pair<std::string, SoundKind>>{{"/s/two.mid", SoundKind::midi},
                                                                              {"/s/six.wav", SoundKind::wave}}));
    // Both wave sounds leave their line, the silenced one too; the upper-case one none.
    EXPECT_EQ(resultfile(), "10:00:00,2,5,項目1,five\r\n10:00:00,2,6,項目1,six\r\n");

    // Title 3 is in the stop list, yet its MIDI sound plays once no other MIDI comes before it in
    // the tick.
    hit(3, 1301);
    hitsignaltick();
    EXPECT_EQ(player.played.back(), std::make_pair(std::string("/s/three.mid"), SoundKind::midi));
}

TEST_F(HitSignalsTest, SixClicksSilenceEveryTitleAndSixMoreGiveTheListBack)
{
    settings::realtimesettings.WaveAudioStop_Check = 1;
    settings::realtimesettings.WaveAudioStop_Number = "";
    sound(4, "/s/four.wav");
    // The sixth click turns the full stop on, and the clicks are then counted afresh, so another
    // six turn it off. The stop list is empty here, so the silence in between comes from
    // allsoundstop alone.
    for (int click = 1; click <= 5; ++click) {
        EXPECT_FALSE(wavestopclick());
    }
    EXPECT_TRUE(wavestopclick());
    EXPECT_TRUE(hitsignals.allsoundstop);
    hit(4, 1301);
    hitsignaltick();
    EXPECT_TRUE(player.played.empty());
    for (int click = 1; click <= 6; ++click) {
        wavestopclick();
    }
    EXPECT_FALSE(hitsignals.allsoundstop);
    hit(4, 1301);
    hitsignaltick();
    EXPECT_EQ(player.played.size(), 1u);
}

TEST_F(HitSignalsTest, TheSoundResultLineNamesTheTitleAndTheSound)
{
    hitsignals.tabcaptions[0] = "寄付準備買い";
    // The name is cut at the first dot of the whole path and then taken from the last separator
    // before it: /home/u/my.sounds/hit.wav gives my, not hit. The caption is cut to four
    // characters.
    sound(1, "/home/u/my.sounds/hit.wav");
    sound(3, "/s/a.wav,1301,/s/b.wav");
    hit(1, 1301);
    hit(3, 1301);
    hitsignaltick();
    EXPECT_EQ(resultfile(), "10:00:00,2,1,寄付準備,my\r\n10:00:00,2,3,項目1,b\r\n");

    // Hours 0 to 5 write into the previous session date's file.
    clock.set(passday + 1 + platform::timeSerial(1, 30, 0));
    EXPECT_EQ(soundresultpath(platform::now()), settings::appfolder + "20261216_リアルタイム分析音声出力結果.txt");
    EXPECT_EQ(soundname("C:\\sound\\hit.wav"), "hit");
}

TEST_F(HitSignalsTest, WithOneRegisteredStockTheLineCarriesTheRangesAndNotes)
{
    registered(1);
    settings::realtimesettings.RssAnalysisMeigaraCode2 = "1001";
    store::packedminutebars.reset(12);
    // Bars 1 to 11 span 100 to 110; bar 12 has a low of 0, which would widen the range to 110 if
    // it were counted.
    for (int k = 1; k <= 12; ++k) {
        store::packedminutebars[k].high = 110;
        store::packedminutebars[k].low = k == 12 ? 0 : 100;  // the newest bar does not count
    }
    store::minutebarcount = 12;
    // The fields after x come back in the line as 5,3,1 before the trading mode; once the file is
    // removed below, they read 0,0,0.
    testing::writeBytes(settings::appfolder + "20261216_トレードするメインチャートの分足.txt", "x,5,3,1\r\n");
    sound(1, "/s/a.wav,1301,/s/b.wav");
    hit(1, 1301);
    hitsignaltick();
    // No stored prices: closes 0, the second stock's range 0 gives the ratio 0.
    EXPECT_EQ(resultfile(), "10:00:00,2,1,項目1,b,0,15,現在の第二銘柄：????|????;????,0,5,3,1,実売買,1301\r\n");

    testing::writeBytes(settings::appfolder + "第二銘柄情報.txt", platform::cp932FromUtf8("old,1\r\n現在の第二銘柄：1332,2\r\n"));
    std::filesystem::remove(settings::appfolder + "20261216_トレードするメインチャートの分足.txt");
    settings::realtimesettings.AutoDealSimulation_Check = 1;
    // Code 1332 has no pair in the sound text, so the line names the default sound a and ends in 1
    // where the first ended in 1301. The lines are appended, so the check skips the first.
    hit(1, 1332);
    hitsignaltick();
    EXPECT_EQ(resultfile().substr(resultfile().find("\r\n") + 2),
              "10:00:00,2,1,項目1,a,0,15,現在の第二銘柄：1332,0,0,0,0,シミュレーション売買,1\r\n");
}

TEST_F(HitSignalsTest, TheAutomaticOrderCountdownLocksTheEndButtonWhileItRuns)
{
    struct Case {
        platform::DateTime moment;
        std::int16_t waiting;
        bool manualcancel;
    };
    // At 10:00 manual cancel is open only while an entry waits, that is, while entrytitleoffset is
    // not 0. At 8:30 and 16:29 it is open without one, and from 16:30 it is closed again.
    for (const Case& c : {Case{testday::at(8, 30), 0, true}, Case{testday::at(10, 0), 0, false},
                          Case{testday::at(10, 0), 1, true}, Case{testday::at(16, 29), 0, true},
                          Case{testday::at(16, 30), 0, false}}) {
        screeningwindow.autotradestates.reset(1);
        screeningwindow.autotradestates[1].entrytitleoffset = c.waiting;
        screeningwindow.activitycountdown = 2;
        clock.set(c.moment);
        hitsignaltick();
        EXPECT_FALSE(hitsignals.endenabled);
        EXPECT_FALSE(hitsignals.simulationenabled);
        EXPECT_EQ(hitsignals.autotabcaption, "自動売買設定１");
        EXPECT_EQ(hitsignals.manualcancelenabled, c.manualcancel) << platform::formatTime(c.moment);
    }
    // A countdown of 2 takes three ticks to clear: the first shows the tab caption, the second
    // blanks it and reaches 0, and only the third, which starts at 0, gives the buttons back.
    hitsignaltick();
    EXPECT_EQ(hitsignals.autotabcaption, "");
    EXPECT_EQ(screeningwindow.activitycountdown, 0);
    hitsignaltick();
    EXPECT_TRUE(hitsignals.endenabled);
    EXPECT_TRUE(hitsignals.simulationenabled);
    EXPECT_FALSE(hitsignals.manualcancelenabled);
}

}  // namespace
}  // namespace qarn::realtime
