/*
 * Starts the program: builds the Qt application with its name, font and translated dialogs,
 * registers the screens of each listed module, then passes the command-line arguments, joined into
 * one string, to core::Main.
 */
#include "access/Registro.h"
#include "core/aplicacao/Inicio.h"
#include "core/aplicacao/Registro.h"
#include "delivery/Registro.h"
#include "dispatch/Registro.h"
#include "email/Registro.h"
#include "freight/Registro.h"
#include "picking/Registro.h"
#include "platform/Sistema.h"
#include "queries/expedition/Registro.h"
#include "queries/orders/Registro.h"
#include "reference/Registro.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
    plat::guardaMemoriaLiberada();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("expedicao"));
    plat::defineFonteTelas();
    plat::traduzDialogosQt();
    core::registraTelas();
    acesso::registraTelas();
    frete::registraTelas();
    separacao::registraTelas();
    despacho::registraTelas();
    ordens::registraTelas();
    referencia::registraTelas();
    entrega::registraTelas();
    correio::registraTelas();
    consultaexp::registraTelas();
    // The fixed-column string may arrive as several arguments when it was not
    // quoted: they are joined with single blanks.
    const QStringList args = QApplication::arguments().mid(1);
    const int r = core::Main(args.join(QLatin1Char(' ')));
    // A non-negative result from core::Main becomes the exit code and the event loop never starts;
    // a negative one lets the loop run, and its result is returned instead.
    if (r >= 0)
        return r;
    return QApplication::exec();
}
