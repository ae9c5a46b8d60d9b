#pragma once
// Who a touch belongs to, decided when it comes down: a touch that began over the blocker or on the
// swipe tutorial's banner is not the board's, even when it ends after they are gone. A touch
// anywhere else while the banner shows is the board's: the first tap of a game is not lost.
namespace play {

class TouchOwner {
public:
    enum class Owner { Board, Tutorial, Blocker };

    // A touch came down while the blocker was shown or not, on the tutorial's banner or not.
    void touchBegan(bool blockerShown, bool onTutorial) {
        owner_ = blockerShown ? Owner::Blocker : onTutorial ? Owner::Tutorial : Owner::Board;
    }
    Owner owner() const { return owner_; }

private:
    Owner owner_ = Owner::Board;
};

}  // namespace play
