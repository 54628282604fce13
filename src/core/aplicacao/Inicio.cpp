/*
 * Starts the program on one of two roads. With a command line, the fixed-column string fills the
 * login values and names a configuration file, which is read; then the database is opened, the
 * session parameters are loaded, the version stamp is written and the main window is shown.
 * Without a command line, or when no connection string is set, a splash and the login window
 * appear instead. A single-copy guard refuses a second copy on either road. Main returns 1 on a
 * failed start, 0 for a second copy and -1 once a window is open.
 */
#include "core/aplicacao/Inicio.h"

#include "core/aplicacao/frmSplash.h"
#include "core/aplicacao/mdiMain.h"
#include "core/aplicacao/MDIMainLog.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Configuracao.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Programa.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QApplication>
#include <memory>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace core {

// The columns are 0-19 configuration file, 20-21 company, 22-29 module call and 30-44 registration
// number. The number is always 15 characters: a 35-character line gives its last 5 plus 10 blanks.
void leLinhaComando(const QString& linha) {
    gMatricula = linha.mid(30, 15).leftJustified(15, QLatin1Char(' '), true);
    gCodigoEmpresa = linha.mid(20, 2);
    gArquivoConfiguracao = linha.mid(0, 20);
    gChamadaModulo = linha.mid(22, 8);
}

namespace {
const QString kVerifiqueConexao = QStringLiteral("Verifique parâmetros de conexão e permissão de acesso.");
}

bool AbreBancoDados() {
    // A dialect the statements have no form for would fail at the first
    // statement with the server's words: the value is refused here.
    if (!dialetoAceito(gServidorSQL)) {
        QStringList aceitos;
        for (const char* d : kDialetosAceitos)
            aceitos << QString::fromLatin1(d);
        // A value of any length is named by its start, so that the box
        // keeps its text and its button on the screen.
        constexpr int kMostraServidor = 40;
        // A 50-character value is shown as its first 40 characters followed by "…".
        const QString nome = gServidorSQL.size() > kMostraServidor
                                 ? gServidorSQL.left(kMostraServidor) + QStringLiteral("…")
                                 : gServidorSQL;
        plat::restauraPonteiro();
        plat::MsgBox(QStringLiteral("Servidor de Dados SQL desconhecido: \"%1\".\rValores aceitos: %2.\r")
                             .arg(nome, aceitos.join(QStringLiteral(", "))) +
                         kVerifiqueConexao,
                     plat::vbOKOnly | plat::vbCritical);
        return false;
    }
    try {
        gBancoDados().abreExistente(gStringConexao);
        return true;
    } catch (const plat::Erro& e) {
        plat::restauraPonteiro();
        // ErroBancoInutilizavel already carries a full text, so only other errors get the generic
        // opening line.
        const QString motivo = e.numero == plat::ErroBancoInutilizavel
                                   ? e.descricao
                                   : QStringLiteral("Não foi possível abrir o banco de dados.\r") + e.descricao;
        plat::MsgBox(motivo + QLatin1Char('\r') + kVerifiqueConexao, plat::vbOKOnly | plat::vbCritical);
        return false;
    }
}

// Reads the user's active registration with its company, then the restricted-access mark, then the
// screen preferences. No registration row shows a box and returns SemPermissao; any exception
// shows the error box and returns Erro.
ResultadoCarga CarregaParametrosSessao(const QString& matricula) {
    try {
        // The company code is characters 7-8 of the parameter row's short description, with the
        // substring spelled for the dialect.
        const QString sql = QStringLiteral("SELECT ATABS_DESCRICAO AS NOME, ") +
                            sqlSubstring(QStringLiteral("GRLATABS.ATABS_DESC_ABREV"), 7, 2) +
                            QStringLiteral(" AS EMPRESA FROM GRLATABS, GRLAMATR WHERE ATABS_TABELA = 'PDRA' "
                                           "AND ATABS_CODIGO_ALFA = 'PARAM-SIS      ' AND AMATR_MATRICULA = ") +
                            literalTexto(matricula, 15) + QStringLiteral(" AND AMATR_STS_ATIVA = 'S'");
        plat::Recordset rs = gBancoDados().openRecordset(sql);
        if (rs.eof()) {
            plat::restauraPonteiro();
            plat::MsgBox(kVerifiqueConexao, plat::vbOKOnly);
            return ResultadoCarga::SemPermissao;
        }
        QString nome = rs.text(QStringLiteral("NOME"));
        while (nome.endsWith(QLatin1Char(' ')))
            nome.chop(1);
        gNomeEmpresa = nome;
        gCodigoEmpresa = rs.text(QStringLiteral("EMPRESA"));

        // literalEmpresa reads gCodigoEmpresa, so this query must come after that value is set
        // above.
        rs = gBancoDados().openRecordset(QStringLiteral("SELECT MATRICULA FROM AUTORIZAMATVQ WHERE CODIGOEMP = ") +
                                         literalEmpresa() + QStringLiteral(" AND MATRICULA = ") +
                                         literalUsuario());
        // A row for this company and user sets restricted access; no row clears it.
        gAcessoRestrito = !rs.eof();

        rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT AMBTELAS, RESAJUSTADA FROM PARAMVQAMB WHERE USUARIO = ") + literalUsuario());
        if (rs.eof()) {
            gAmbTelas = QStringLiteral("S");
            gResAjustada = QStringLiteral("S");
        } else {
            gAmbTelas = rs.text(QStringLiteral("AMBTELAS"));
            gResAjustada = rs.text(QStringLiteral("RESAJUSTADA"));
        }
        return ResultadoCarga::Carregado;
    } catch (const std::exception& e) {
        plat::restauraPonteiro();
        MostraErro(e, QStringLiteral("Erro verificando permissão de acesso."));
        return ResultadoCarga::Erro;
    }
}

// Version 1.5 revision 3 gives "1.5 Rev. 3", exactly 10 characters; a longer text would be cut to
// 10.
QString textoVersao() {
    return QStringLiteral("%1.%2 Rev. %3")
        .arg(kVersaoMaior)
        .arg(kVersaoMenor)
        .arg(kVersaoRevisao)
        .leftJustified(10, QLatin1Char(' '), true);
}

// Stores the version under the program code for the login company in DOCNUMERO: an UPDATE when the
// row exists, an INSERT otherwise. Both the code and the version are padded to 10.
void GravaVersaoAplicativo(const QString& codigoAplicativo) {
    const QString empresa = literalEmpresa();
    const QString codigo = literalTexto(codigoAplicativo, 10);
    const QString versao = literalTexto(textoVersao(), 10);
    try {
        plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT * FROM DOCNUMERO WHERE CODIGOEMP = ") +
                                                         empresa + QStringLiteral(" AND CODIGO = ") + codigo);
        if (!rs.eof())
            gBancoDados().execute(QStringLiteral("UPDATE DOCNUMERO SET NUMERO = ") + versao +
                                  QStringLiteral(" WHERE CODIGOEMP = ") + empresa + QStringLiteral(" AND CODIGO = ") + codigo);
        else
            gBancoDados().execute(QStringLiteral("INSERT INTO DOCNUMERO VALUES (") + empresa + QStringLiteral(", ") +
                                  codigo + QStringLiteral(", ") + versao + QStringLiteral(")"));
    } catch (const std::exception&) {
        // The stamp is not worth stopping the start-up for; its transaction
        // was rolled back.
    }
}

namespace {

// Shows a critical box and returns 1, the failure value Main passes on.
int falhaInicio(const QString& texto) {
    plat::restauraPonteiro();
    plat::MsgBox(texto, plat::vbOKOnly | plat::vbCritical);
    return 1;
}

void mostraJanelaPrincipal(bool linhaComando) {
    auto* w = new mdiMain(linhaComando);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Without a window manager "maximised" means nothing: start at the
    // screen's size as well.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        w->setGeometry(tela->availableGeometry());
    w->showMaximized();
}

} // namespace

int Main(const QString& linhaComando) {
    plat::defineTituloPadrao(nomeProduto());
    // The guard outlives the call and is rebuilt only when gNomeCopiaUnica has changed, so a
    // repeated call reuses the same guard.
    static std::unique_ptr<plat::CopiaUnica> copia;
    static QString nomeCopia;
    if (!copia || nomeCopia != gNomeCopiaUnica) {
        nomeCopia = gNomeCopiaUnica;
        copia = std::make_unique<plat::CopiaUnica>(nomeCopia);
    }
    const QString segundaCopia = nomeProduto() + QStringLiteral(" já esta sendo executado em outra janela.");

    gLinhaComando = !linhaComando.isEmpty();
    if (gLinhaComando) {
        leLinhaComando(linhaComando);
        const QString nomeArquivo = gArquivoConfiguracao.trimmed();
        const QString caminho = QDir(plat::pastaPrograma()).filePath(nomeArquivo);
        QString erro;
        // An empty name, or a path that is not a regular file, stops the start-up before the
        // single-copy check.
        if (nomeArquivo.isEmpty() || !QFileInfo(caminho).isFile())
            return falhaInicio(QStringLiteral("Arquivo de configuração não encontrado: ") + caminho);
        const auto leitura = LeArquivoConfiguracao(caminho, &erro);
        if (leitura == LeituraConfiguracao::Ilegivel)
            return falhaInicio(QStringLiteral("Não foi possível ler o arquivo de configuração ") + caminho +
                               QStringLiteral(": ") + erro);
        // An empty file only warns; if it leaves gStringConexao empty, the start-up falls through
        // to the login window below.
        if (leitura == LeituraConfiguracao::Vazia)
            plat::MsgBox(QStringLiteral("Arquivo inválido"), plat::vbOKOnly);
        plat::mostraAmpulheta();
    }
    // The guard is checked only after the configuration has been read, so a missing or unreadable
    // file is reported even when another copy is running.
    if (!copia->adquire()) {
        plat::restauraPonteiro();
        plat::MsgBox(segundaCopia, plat::vbOKOnly | plat::vbExclamation);
        return 0;
    }
    // A connection string takes the direct road to the main window; without one, the splash and
    // the login window are shown.
    if (!gStringConexao.isEmpty()) {
        if (!AbreBancoDados())
            return 1;
        // Nothing is active yet on this road, so an error ends the start-up.
        if (CarregaParametrosSessao(gMatricula) != ResultadoCarga::Carregado) {
            // The connection opened above is closed so that it does not outlive the failed start.
            gBancoDados().close();
            return 1;
        }
        // The code is trimmed here and padded back to 10 by GravaVersaoAplicativo; a failed stamp
        // never stops the start-up.
        GravaVersaoAplicativo(QString::fromLatin1(kCodigoAplicativo).trimmed());
        plat::restauraPonteiro();
        mostraJanelaPrincipal(true);
        return -1;
    }
    plat::restauraPonteiro();
    // The splash is painted by processing events, covers only the building of the login window and
    // is deleted before that window is shown.
    auto* splash = new frmSplash;
    splash->show();
    QApplication::processEvents();
    auto* login = new MDIMainLog;
    login->setAttribute(Qt::WA_DeleteOnClose);
    delete splash;
    login->show();
    login->activateWindow();
    return -1;
}

} // namespace core
