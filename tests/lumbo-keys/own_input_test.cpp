/*
 * Checks the bookkeeping that tells the program's own keystrokes from the user's. A keystroke is
 * announced first and claimed when its event arrives; a claim succeeds once per announcement and
 * only before the deadline. Times are mostly passed in, so the deadline is tested without waiting.
 */
#include "lumbo_keys/own_input.h"

#include <gtest/gtest.h>

namespace lumbo_keys {
namespace {

using enum Motion;
using Clock = OwnKeystrokes::Clock;

TEST(OwnKeystrokes, EachAnnouncementMatchesOneEventOfItsKeyAndMotionUntilItsDeadline) {
    OwnKeystrokes keystrokes;
    const Clock::time_point start;
    keystrokes.expect(37, Press, start);
    keystrokes.expect(37, Release, start);
    EXPECT_FALSE(keystrokes.claim(50, Press, start));
    // Asking with expects leaves the announcement in place, so the claim after it still succeeds.
    EXPECT_TRUE(keystrokes.expects(37, Press, start));
    EXPECT_TRUE(keystrokes.claim(37, Press, start));
    EXPECT_FALSE(keystrokes.claim(37, Press, start));

    const Clock::time_point late = start + OwnKeystrokes::kDeadline + std::chrono::milliseconds(1);
    EXPECT_FALSE(keystrokes.claim(37, Release, late));
    // The late claim removed the overdue announcement, so even an earlier time no longer finds it.
    EXPECT_FALSE(keystrokes.claim(37, Release, start)) << "an overdue announcement outlived its deadline";
}

TEST(OwnKeystrokes, AnEventUsesUpTheEarlierAnnouncementsOfItsKey) {
    OwnKeystrokes keystrokes;
    const Clock::time_point now;
    for (const Motion motion : {Press, Release, Press}) keystrokes.expect(37, motion, now);
    keystrokes.expect(55, Press, now);
    // Of Press, Release, Press this takes the first two, since an event that arrives means the
    // earlier ones will not. The last Press is still there to claim, and key 55 is unaffected.
    EXPECT_TRUE(keystrokes.claim(37, Release, now));
    EXPECT_FALSE(keystrokes.claim(37, Release, now));
    EXPECT_TRUE(keystrokes.claim(55, Press, now));
    EXPECT_TRUE(keystrokes.claim(37, Press, now));
    EXPECT_FALSE(keystrokes.claim(37, Press, now));
}

TEST(OwnKeystrokes, EveryHookHearsAnAnnouncement) {
    OwnKeystrokes first;
    announce_own_keystroke(55, Press);
    // Created after the first announcement, so it hears only the second. Each object keeps its own
    // list: what first claims is still there for second.
    OwnKeystrokes second;
    announce_own_keystroke(55, Release);
    EXPECT_TRUE(first.claim(55, Press));
    EXPECT_TRUE(first.claim(55, Release));
    EXPECT_FALSE(second.claim(55, Press));
    EXPECT_TRUE(second.claim(55, Release));
}

}  // namespace
}  // namespace lumbo_keys
