/*
 * Wraps a byte loader and forwards its signals unchanged, except that a completed body is turned
 * into text first.
 */
#include "platform/TextLoaderAdapter.h"

TextLoaderAdapter::TextLoaderAdapter(LoaderFactory &factory, QObject *parent)
    : TextLoader(parent), _loader(factory.createLoader(this))
{
    connect(_loader, &Loader::status, this, &TextLoader::status);
    connect(_loader, &Loader::progress, this, &TextLoader::progress);
    // Bytes that are not valid UTF-8 become replacement characters rather than an error.
    connect(_loader, &Loader::complete, this,
            [this](const QByteArray &body) { Q_EMIT complete(QString::fromUtf8(body)); });
    connect(_loader, &Loader::ioError, this, &TextLoader::ioError);
    connect(_loader, &Loader::securityError, this, &TextLoader::securityError);
}

void TextLoaderAdapter::load(const QUrl &url)
{
    _loader->load(Loader::Request{url});
}

TextLoaderFactory TextLoaderAdapter::factory(LoaderFactory &factory)
{
    // The lambda holds a reference, so the factory must also outlive the returned function.
    return [&factory](QObject *parent) -> TextLoader * { return new TextLoaderAdapter(factory, parent); };
}
