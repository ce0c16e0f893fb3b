#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <vector>

class BillTaskContent;
class BillTaskState;

namespace Platform {
class Node;
class Text;
} // namespace Platform

// A printed bill: its title, the "revised" and "agenda" markers and one row per policy line, a line
// struck through when it was vetoed in an earlier reading. Printed as a law, it shows what signing
// left on it: the law's header and frame, the thumbs of its passed lines, the signature and seal.
// Layout: <LawContentControl showVetoedContent="true"/> with the children Title (text), Revised,
// Agenda, Kind and LawKind (the two headers), LawOverlay, Signed and Policies, whose every child is a
// row with a Text, a Strike and a Passed child. An optional Animator takes the flag "AgendaSupportOn".
class LawContentControl : public Platform::Component {
    FT_COMPONENT(LawContentControl)

public:
    struct PolicyRow {
        Platform::Node* container = nullptr;
        Platform::Text* content = nullptr;
        Platform::Node* strikethrough = nullptr;
        Platform::Node* passed = nullptr;
    };

    void SetContent(const BillTaskContent& bill);
    // A bill only reaches the player's hand signed; the White House's paper is a bill until its
    // animator turns it into a law.
    void setLaw(bool law);
    bool law() const { return _law; }
    const BillTaskContent* content() const { return _content; }

    // The row's line is struck through.
    bool WasPolicyVetoed(int index) const;
    int rowCount() const { return static_cast<int>(_policies.size()); }
    const PolicyRow& row(int index) const { return _policies[static_cast<std::size_t>(index)]; }
    const Platform::Text* title() const { return _title; }
    bool showVetoedContent() const { return _showVetoedContent; }

    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static BillTaskState* StateOf(const BillTaskContent& bill);
    bool IsAgendaBill() const;
    void WriteAgendaFlag();
    void ShowLawLook();
    void ShowLawMarks();

    Platform::Text* _title = nullptr;
    Platform::Node* _revised = nullptr;
    Platform::Node* _agendaSupport = nullptr;
    Platform::Node* _billHeader = nullptr;
    Platform::Node* _lawHeader = nullptr;
    Platform::Node* _lawOverlay = nullptr;
    Platform::Node* _signed = nullptr;
    std::vector<PolicyRow> _policies;
    bool _showVetoedContent = true;
    bool _law = false;
    const BillTaskContent* _content = nullptr;
};
