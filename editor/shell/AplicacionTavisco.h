#pragma once

#include <QApplication>
#include <exception>

namespace tavisco::shell {

// The application object. An error that escapes an event handler cannot travel through Qt's event
// loop, so it is caught here, the loop is ended and the error is raised again at the entry point
// (`relanzarError`), where the last-resort handler reports it.
class AplicacionTavisco final : public QApplication {
    Q_OBJECT

public:
    AplicacionTavisco(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

    // Raises the error that ended the event loop, if any.
    void relanzarError();

private:
    std::exception_ptr error_;
};

} // namespace tavisco::shell
