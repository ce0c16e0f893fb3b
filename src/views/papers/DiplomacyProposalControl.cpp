/*
 * Binds the letter on waking, so paper() is null before then.
 */
#include "views/papers/DiplomacyProposalControl.h"

#include "views/papers/DiplomacyContentControl.h"

void DiplomacyProposalControl::Awake() {
    _paper = Bind<DiplomacyContentControl>("Paper");
}
