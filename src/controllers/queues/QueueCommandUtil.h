#pragma once

#include <QString>

#include <functional>
#include <memory>

class CatalogItemVO;
class QueueItemVO;
class QueueModelBase;
class QueueServiceBase;
class SelectedTitleModel;
class UserModel;

// What the disc and instant queue commands do alike, each given its own side's model and service.
class QueueCommandUtil
{
public:
    QueueCommandUtil() = delete;

    static QString fetchExpansions(const UserModel &settings);
    static QString discPostExpansions(const UserModel &settings);
    static QString instantPostExpansions(const UserModel &settings);

    // Drops the held queue and asks for the first page, which fetches the whole queue.
    static void initialLoad(QueueModelBase &model, QueueServiceBase &service);
    // A page cut from the whole queue held, else a fetch of the whole queue.
    static void getData(QueueModelBase &model, QueueServiceBase &service, const UserModel &settings, int startIndex);
    // Position -1 is the bottom, which only a whole queue held can tell.
    static void add(QueueModelBase &model, QueueServiceBase &service, const std::shared_ptr<CatalogItemVO> &title,
                    int position, const QString &expansions);
    // The held entry of the title, else the title's own entry (a queue row, or its state's entry
    // for this queue); with none, the title's state is reset.
    static void remove(QueueModelBase &model, QueueServiceBase &service, SelectedTitleModel &selectedTitle,
                       const std::shared_ptr<CatalogItemVO> &title,
                       const std::function<QString(const std::shared_ptr<CatalogItemVO> &)> &ownQueueId);
    // Ends the edit's loading; a returned entry of the selected title marks it queued.
    static void setDirty(QueueModelBase &model, SelectedTitleModel &selectedTitle,
                         const std::shared_ptr<CatalogItemVO> &item,
                         const std::function<void(const std::shared_ptr<QueueItemVO> &)> &markQueued);
    static void added(QueueModelBase &model, const std::shared_ptr<CatalogItemVO> &item);
};
