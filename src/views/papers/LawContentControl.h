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
// struck through when it was vetoed in an earlier reading.
// Layout: <LawContentControl showVetoedContent="true"/> with the children Title (text), Revised,
// Agenda and Policies, whose every child is a row with a Text child and a Strike child. An optional
// Animator takes the flag "AgendaSupportOn".
class LawContentControl : public Platform::Component {
    FT_COMPONENT(LawContentControl)

public:
    struct PolicyRow {
        Platform::Node* container = nullptr;
        Platform::Text* content = nullptr;
        Platform::Node* strikethrough = nullptr;
    };

    void SetContent(const BillTaskContent& bill);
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

    Platform::Text* _title = nullptr;
    Platform::Node* _revised = nullptr;
    Platform::Node* _agendaSupport = nullptr;
    std::vector<PolicyRow> _policies;
    bool _showVetoedContent = true;
    const BillTaskContent* _content = nullptr;
};
