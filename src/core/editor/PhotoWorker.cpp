#include "core/editor/PhotoWorker.h"

#include "core/editor/CardPhoto.h"

namespace confettia {

PhotoWorker::PhotoWorker() : m_thread(std::make_unique<QThreadPool>())
{
    m_thread->setMaxThreadCount(1);
    m_thread->setExpiryTimeout(-1);
    // Set here, on the owner's thread, so that the worker only ever reads it.
    CardPhoto::raiseDecodeLimit();
}

PhotoWorker::~PhotoWorker()
{
    // Queued work that never runs cancels its future as it goes, so nobody waits for it.
    m_thread->clear();
    m_thread->waitForDone();
}

} // namespace confettia
