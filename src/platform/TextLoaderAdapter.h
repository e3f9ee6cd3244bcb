#pragma once

#include "platform/Loader.h"
#include "reviewsapi/TextLoader.h"

#include <memory>

// The review-site client's loader over one of ours: the same GET, timeout, redirect rule and
// error texts, with the answer read as UTF-8 text.
class TextLoaderAdapter : public TextLoader
{
    Q_OBJECT
public:
    TextLoaderAdapter(LoaderFactory &factory, QObject *parent);

    void load(const QUrl &url) override;

    // Loaders of this kind from the factory, which must outlive them.
    static TextLoaderFactory factory(LoaderFactory &factory);

private:
    Loader *_loader;
};
