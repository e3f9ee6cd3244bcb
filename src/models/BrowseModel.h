#pragma once

#include "models/ListModelBase.h"
#include "models/vos/CategoryVO.h"

#include <QDateTime>

#include <memory>
#include <optional>

// Catalog browsing: the genre tree's root, the node being browsed, the entries the category screen
// lists and one page of the selected node's titles. The page is a paged list like the others, kept
// under "Browse" + the list keys with the node it was fetched for, and stale after seven hours or
// for a node that asks for something else. Every page request carries the selected node.
class BrowseModel : public ListModelBase
{
public:
    BrowseModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);

    // Has the genre tree built, replacing whatever was restored.
    void loadCategories();
    // Answered before it returns: the selected node's entries, or the root's.
    void getCategoriesData();
    void setCategoriesData(const CategoryList &categories);
    const std::optional<CategoryList> &categoriesList() const { return _categoriesList; }
    QDateTime lastCategoriesRequest() const { return timeOf(_lastCategoriesRequestMs); }

    void setSelectedGenre(const std::shared_ptr<CategoryVO> &genre);
    const std::shared_ptr<CategoryVO> &selectedGenre() const { return _selectedGenre; }

    const std::shared_ptr<CategoryVO> &mainGenre() const { return _mainGenre; }
    void setMainGenre(const std::shared_ptr<CategoryVO> &root);
    QDateTime lastRequestMainGenre() const { return timeOf(_lastRequestMainGenreMs); }

    // The node the held page was fetched for.
    const std::shared_ptr<CategoryVO> &lastRunGenre() const { return _lastRunGenre; }

    // The page stays on show while the next one is asked for.
    void getModelData(int startIndex = 0) override;
    // A page for the selected node.
    void setModel(const QVariantList &results, int numberOfResults, int currentIndex, int resultsPerPage) override;
    bool dataNeedsRefresh() const override;
    // From the start when the held page was another node's: its index says nothing of this one.
    void getRefresh() override;

protected:
    QVariant requestTerm() const override;

private:
    static QDateTime timeOf(const std::optional<qint64> &ms);
    void readStore();
    void storeLastRunGenre();

    KeyValueStore &_store;
    const Clock &_clock;
    std::optional<CategoryList> _categoriesList;
    std::optional<qint64> _lastCategoriesRequestMs;
    std::shared_ptr<CategoryVO> _selectedGenre;
    std::shared_ptr<CategoryVO> _mainGenre;
    std::optional<qint64> _lastRequestMainGenreMs;
    std::shared_ptr<CategoryVO> _lastRunGenre;
};
