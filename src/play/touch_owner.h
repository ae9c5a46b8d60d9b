#pragma once
// Who a touch belongs to, decided when it comes down: a touch that began over the blocker or the
// swipe tutorial is not the board's, even when it ends after they are gone.
namespace play {

class TouchOwner {
public:
    enum class Owner { Board, Tutorial, Blocker };

    // A touch came down while the blocker and the tutorial were shown or not.
    void touchBegan(bool blockerShown, bool tutorialShown) {
        owner_ = blockerShown ? Owner::Blocker : tutorialShown ? Owner::Tutorial : Owner::Board;
    }
    Owner owner() const { return owner_; }

private:
    Owner owner_ = Owner::Board;
};

}  // namespace play
