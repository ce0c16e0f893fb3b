#pragma once

#include "content/BillTaskContent.h"
#include "core/BillTaskState.h"

#include <string>
#include <string_view>
#include <vector>

// What a player learns from each line once a bill is signed or vetoed: the mark the line earns and the
// reason the writers gave for it, so that a kept bad line says why it was bad.
class BillFeedback {
public:
    enum class Verdict { Sign, Veto };
    // Numbered as the bill paper numbers its marks.
    enum class Mark : int { GoodSign = 1, GoodVeto = 2, BadSign = 3, BadVeto = 4 };

    struct Line {
        // The line's row on the bill paper: its position among the bill's policies.
        int index = 0;
        std::string policyId;
        Mark mark = Mark::GoodSign;
        std::string text;
        // Empty when the line has no reason written for it.
        std::string why;

        // Signing a good line and vetoing a bad one are the right calls.
        bool correct() const { return mark == Mark::GoodSign || mark == Mark::GoodVeto; }
    };

    // The lines this reading judges, in the order of the bill's task state. `struckThrough` holds the
    // ids the paper showed struck out when the bill was opened (vetoed in an earlier reading); they are
    // never judged again. Signing judges every other line that is not vetoed; vetoing judges the lines
    // vetoed in this reading. A state entry whose id the bill does not have is skipped.
    static std::vector<Line> ForReading(const BillTaskContent& bill, const BillTaskState& state,
                                        Verdict verdict, const std::vector<std::string>& struckThrough);

    // The ids the paper strikes out when the bill is opened: the policies already vetoed in its state.
    static std::vector<std::string> StruckThrough(const BillTaskState& state);
};
