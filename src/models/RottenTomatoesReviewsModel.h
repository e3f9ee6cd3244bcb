#pragma once

#include "models/ListModelBase.h"

#include <memory>

class MovieVO;

// The critic reviews of one review-site movie, a page at a time. The movie is held in memory only;
// every page request carries it, and nothing is asked for while none is held.
class RottenTomatoesReviewsModel : public ListModelBase
{
public:
    RottenTomatoesReviewsModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                               const Clock &clock);

    const std::shared_ptr<MovieVO> &movie() const { return _movie; }
    void setMovie(std::shared_ptr<MovieVO> movie) { _movie = std::move(movie); }

    void getModelData(int startIndex = 0) override;
    // Every showing asks again.
    bool dataNeedsRefresh() const override { return true; }

protected:
    QVariant requestTerm() const override;

private:
    std::shared_ptr<MovieVO> _movie;
};
