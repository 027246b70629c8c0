/*
 * Checks the order in which a state machine calls its states. Two states write to one journal, so
 * the calls of both land in a single sequence that the test compares with the expected one. The
 * states live on the test's stack, and the machine is handed bare pointers to them.
 */
#include "app/core/kit/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Pemlo::test {
namespace {

// A state that writes what happens to it into a shared journal.
class JournalState : public IState {
public:
    JournalState(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    void Enter() override { m_journal.push_back(m_name + ".Enter"); }
    void Update() override { m_journal.push_back(m_name + ".Update"); }
    void PerformAction(engine::Transform&) override { m_journal.push_back(m_name + ".Action"); }
    void Exit() override { m_journal.push_back(m_name + ".Exit"); }

private:
    std::string m_name;
    // Held by reference, so the journal must outlive the state; the test declares it first.
    std::vector<std::string>& m_journal;
};

TEST(StateMachineTest, ChangesExitTheOldStateBeforeEnteringTheNewAndNullLeavesNoState) {
    std::vector<std::string> journal;
    JournalState seed("Seed", journal);
    JournalState water("Water", journal);
    StateMachine machine;
    EXPECT_EQ(machine.currentState, nullptr);

    machine.UpdateState(); // nothing to update yet
    machine.ChangeState(&seed);
    machine.UpdateState();
    machine.ChangeState(&water);
    machine.ChangeState(nullptr); // a game stopping: no crash, no Enter on nothing
    machine.UpdateState();
    machine.ChangeState(&seed);

    // Neither update without a state leaves an entry, and the change to null adds only Water.Exit.
    const std::vector<std::string> expected = {"Seed.Enter",  "Seed.Update", "Seed.Exit",
                                               "Water.Enter", "Water.Exit",  "Seed.Enter"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(machine.currentState, &seed);
}

} // namespace
} // namespace Pemlo::test
