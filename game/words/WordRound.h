#pragma once

// What the hidden word asks of the round it is played in. The round (RoundManager) answers; the
// hidden word never reaches into the round's fields.
class WordRound {
public:
    // The word has been accepted: the round completes (once; later calls change nothing).
    virtual void WordAccepted() = 0;
    // The countdown ran out and no extra time has been granted since: answers are not checked.
    virtual bool RoundIsOver() const = 0;

protected:
    ~WordRound() = default;
};
