/*
 * Fills a printed bill from its content and the matching task state, and switches the same paper
 * between its bill and law looks. SetContent decides which rows print and which are struck
 * through. ShowLawMarks then derives the passed marks from those nodes' active flags, so it has to
 * run after they change.
 */
#include "views/papers/LawContentControl.h"

#include "content/BillTaskContent.h"
#include "core/BillTaskState.h"
#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

#include <string>

void LawContentControl::Configure(const Platform::LayoutFields& fields) {
    Component::Configure(fields);
    _showVetoedContent = fields.Bool("showVetoedContent", _showVetoedContent);
}

void LawContentControl::Awake() {
    _title = Bind<Platform::Text>("Title");
    _revised = BindNode("Revised");
    _agendaSupport = BindNode("Agenda");
    _billHeader = BindNode("Kind");
    _lawHeader = BindNode("LawKind");
    _lawOverlay = BindNode("LawOverlay");
    _signed = BindNode("Signed");
    Platform::Node* policies = BindNode("Policies");
    for (std::size_t i = 0; policies != nullptr && i < policies->childCount(); ++i) {
        // Child order sets the row index, which SetContent pairs with the policy index. A child
        // named "A" binds "Policies/A/Text", "Policies/A/Strike" and "Policies/A/Passed".
        const std::string row = "Policies/" + policies->child(i).name();
        _policies.push_back({&policies->child(i), Bind<Platform::Text>(row + "/Text"),
                             BindNode(row + "/Strike"), BindNode(row + "/Passed")});
    }
    // setLaw may be called before the nodes are bound. It then only stores the flag, and the look
    // is applied here.
    if (_law) {
        ShowLawLook();
    }
}

void LawContentControl::OnEnable() {
    // SetContent skips the animator flag while the control is inactive, so it is written on
    // enabling. The first enabling may come before any content is set.
    if (_content != nullptr) {
        WriteAgendaFlag();
    }
}

BillTaskState* LawContentControl::StateOf(const BillTaskContent& bill) {
    if (Game::instance == nullptr) {
        return nullptr;
    }
    return dynamic_cast<BillTaskState*>(Game::instance->session().GetTask(bill.id()));
}

bool LawContentControl::IsAgendaBill() const {
    return _content != nullptr && Game::instance != nullptr &&
           _content->issue() == Game::instance->session().issue();
}

void LawContentControl::WriteAgendaFlag() {
    auto* animator = GetComponent<Platform::Animator>();
    if (animator != nullptr && animator->controller() != nullptr) {
        animator->SetBool("AgendaSupportOn", IsAgendaBill());
    }
}

void LawContentControl::SetContent(const BillTaskContent& bill) {
    _content = &bill;
    const BillTaskState* state = StateOf(bill);
    const bool revised = state != nullptr && state->isRevised();
    _title->setText(bill.title());
    _revised->SetActive(revised && _showVetoedContent);
    _agendaSupport->SetActive(IsAgendaBill());
    const auto& policies = bill.policies();
    // The loop runs over the paper's rows: with five rows and three policies, the last two are
    // hidden, while policies beyond the last row are not printed.
    for (std::size_t r = 0; r < _policies.size(); ++r) {
        PolicyRow& row = _policies[r];
        if (r >= policies.size()) {
            row.container->SetActive(false);
            continue;
        }
        bool vetoed = false;
        if (state != nullptr) {
            for (const auto& policy : state->policies()) {
                // The state's policies are matched by id, so their order need not follow the
                // content's.
                if (policy->id() == policies[r].id()) {
                    vetoed = policy->isVetoed();
                }
            }
        }
        // A row drops out only when the bill is revised, its line was vetoed and vetoed content is
        // off. If any one of these fails it prints, struck through if vetoed. A dropped row keeps
        // its old text and strike, so readers must test the container first.
        const bool printed = !revised || !vetoed || _showVetoedContent;
        row.container->SetActive(printed);
        if (printed) {
            row.content->setText(policies[r].content());
            row.strikethrough->SetActive(vetoed);
        }
    }
    ShowLawMarks();
    if (isActiveAndEnabled()) {
        WriteAgendaFlag();
    }
}

void LawContentControl::setLaw(bool law) {
    _law = law;
    if (awoken()) {
        ShowLawLook();
    }
}

void LawContentControl::ShowLawLook() {
    _billHeader->SetActive(!_law);
    _lawHeader->SetActive(_law);
    _lawOverlay->SetActive(_law);
    _signed->SetActive(_law);
    ShowLawMarks();
}

// Only the lines that passed carry thumbs; a line vetoed in an earlier reading never had any.
void LawContentControl::ShowLawMarks() {
    for (const PolicyRow& row : _policies) {
        row.passed->SetActive(_law && row.container->activeSelf() && !row.strikethrough->activeSelf());
    }
}

bool LawContentControl::WasPolicyVetoed(int index) const {
    // False also covers an index out of range and a hidden row, so it does not prove that the line
    // passed.
    if (index < 0 || index >= rowCount()) {
        return false;
    }
    const PolicyRow& row = _policies[static_cast<std::size_t>(index)];
    return row.container->activeSelf() && row.strikethrough->activeSelf();
}
