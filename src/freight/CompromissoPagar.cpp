/*
 * Turns one CT-e, held as XML text, into a payable title and writes that title into the payable
 * tables. GeraCompromissoPagar reads the CT-e between its start and end positions. It maps the
 * taker's CNPJ to a unit with BuscaUnidadeCNPJ, takes the other party's name as the history, and
 * finds the supplier of the issuer's CNPJ or CPF with BuscaFornecedorTitulo, which takes its codes
 * from CarregaParametrosXML. GravaCompromissoPagar then skips titles with no used installment or
 * already present, reads bank data, and inserts the header, attachment and per-installment rows in
 * one transaction, its own or the caller's. Each rejection becomes a log line, and database
 * failures inside a caller's transaction are thrown on.
 */
#include "freight/CompromissoPagar.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/ModMoeda.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "freight/TextoCTe.h"
#include "platform/Database.h"

#include <QDate>

#include <optional>

namespace frete {

namespace {

// Prefix of most failure lines sent to the log; the unit, supplier and issuer-document lines go
// out without it.
const QString kErro = QStringLiteral("Erro:");

// Thin wrappers that build SQL literals through the core formatters; the width argument is handed
// on to literalTexto unchanged.
QString lit(const QString& v) { return core::literalTexto(v); }
QString lit(const QString& v, int largura) { return core::literalTexto(v, largura); }
QString num(double v) { return core::FormataNumeroSQL2_13(v); }
QString data(const QString& ddmmyyyy) { return core::FormataDataSQL(ddmmyyyy); }
// The date-time is first written as "ddMMyyyyHHmmss", the form FormataDataHoraSQL is given here,
// so no separators reach it.
QString dataHora(const QDateTime& dh) { return core::FormataDataHoraSQL(dh.toString(QStringLiteral("ddMMyyyyHHmmss"))); }

// "DD/MM/YYYY" or "YYYY/MM/DD" as the date literal takes it, day first.
QString ddmmyyyy(const QString& ddBarraMmBarraYyyy) { return QString(ddBarraMmBarraYyyy).remove(QLatin1Char('/')); }
// Reorders the "yyyy/MM/dd" due date built at the end of GeraCompromissoPagar into "ddMMyyyy" by
// fixed positions, skipping the separators at 4 and 7: "YYYY/MM/DD" becomes "DDMMYYYY". A shorter
// string gives short or empty pieces.
QString deAnoMesDia(const QString& aaaaMmDd) { return aaaaMmDd.mid(8, 2) + aaaaMmDd.mid(5, 2) + aaaaMmDd.mid(0, 4); }

// A lookup the database itself fails (damaged, unreadable) inside a
// transaction the caller holds (the import's): thrown on without a box, so
// that the caller ends its batch once instead of telling it for each CT-e.
void passaFalhaDoBanco(const plat::Database& banco, const plat::Erro& e) {
    // Must run only inside a catch handler, because the bare throw rethrows the exception being
    // handled. Outside a transaction, or for an error that is no database failure, it returns and
    // the caller deals with the error itself.
    if (banco.inTransaction() && plat::falhaDoBanco(e) != plat::FalhaBanco::Nenhuma)
        throw;
}

// A database failure of a lookup: shown unless it only means "no row".
void falhaLeitura(const plat::Database& banco, const plat::Erro& e, const QString& contexto = QString()) {
    // A database failure inside the caller's transaction leaves here. A "no current record" error
    // is silent, and any other error is shown with the context.
    passaFalhaDoBanco(banco, e);
    if (e.numero != plat::ErroSemRegistroCorrente)
        core::MostraErro(e, contexto);
}

// The seven columns that name a title, as the inserts write them.
QString chaveTitulo(const TituloPagar& t) {
    // The key in the column order of OBSERVACAOP, DOCANEXOP, PARCELAP, APLICACAOP and LOGTITULO:
    // company (2), unit (8), supplier type (1), supplier code (5), document, series (3), number
    // (8). DOCUMENTOP lists its columns in another order and builds the key itself.
    return lit(t.empresa, 2) + QStringLiteral(", ") + lit(t.unidade, 8) + QStringLiteral(", ") + lit(t.tipoFornecedor, 1) +
           QStringLiteral(", ") + lit(t.codigoFornecedor, 5) + QStringLiteral(", ") + lit(t.codigoDocumento) + QStringLiteral(", ") +
           lit(t.serie, 3) + QStringLiteral(", ") + lit(t.numero, 8);
}

// An installment counts only with a non-blank due date and a non-zero value. The check for any
// installment and the write loop both use this, so a skipped slot still uses up its number.
bool parcelaUsada(const ParcelaTitulo& p) {
    return !p.vencimento.trimmed().isEmpty() && p.valor != 0;
}

// Zero-pads to at least two digits: 3 becomes "03". The width is a minimum, so 100 stays "100".
QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The observation lines of one installment (55 characters each, "01" to
// "99"), inside the title's transaction; a line the database refuses throws.
void gravaObservacao(plat::Database& banco, const TituloPagar& t, const QString& texto, const QString& parcela) {
    // Apostrophes are replaced and line breaks cleaned before cutting, so the 55-character slices
    // count the cleaned text.
    QString h = texto;
    core::TrocaApostrofos(h);
    core::LimpaQuebrasLinha(h);
    int pos = 0;
    // At most 99 lines are written, and text past 99 × 55 = 5445 units is dropped. Example: 120
    // units give lines "01" (55), "02" (55) and "03" (10).
    for (int n = 1; n <= 99 && pos < h.size(); ++n) {
        int tam = 55;
        // A character made of two UTF-16 units is never split between lines.
        if (pos + tam < h.size() && h.at(pos + tam - 1).isHighSurrogate())
            --tam;
        // When the surrogate check shortened the slice to 54, the pair starts the next line. The
        // last slice is not checked, because mid stops at the end anyway.
        const QString linha = h.mid(pos, tam);
        pos += tam;
        // Each line is its own INSERT. A refusal throws out of the loop with the earlier lines
        // already inside the title's transaction, and the caller's catch treats it as an
        // observation failure.
        banco.execute(QStringLiteral("INSERT INTO OBSERVACAOP ( ") + QStringLiteral("CodigoEmp, ") + QStringLiteral("CodigoUnidade, ") +
                      QStringLiteral("TipoEmpresa, ") + QStringLiteral("CodigoEmpresa, ") + QStringLiteral("CodigoDocumento, ") +
                      QStringLiteral("Serie, ") + QStringLiteral("Numero, ") + QStringLiteral("Parcela, ") + QStringLiteral("Linha, ") +
                      QStringLiteral("Observacao )") + QStringLiteral("VALUES ( ") + chaveTitulo(t) + QStringLiteral(", ") +
                      lit(parcela, 2) + QStringLiteral(", ") + lit(doisDigitos(n)) + QStringLiteral(", ") + lit(linha) +
                      QStringLiteral(" ) "));
    }
}

// A write of the title refused: a lock is told; any other error ends the
// program when it struck an observation line, else it is shown.
void mostraFalhaTitulo(const plat::Erro& e, bool naObservacao) {
    // A lock is reported first, even when it struck an observation line. A "no current record"
    // error outside the observation is not shown.
    if (e.numero == plat::ErroRegistroBloqueado)
        core::MostraRegistroBloqueado();
    else if (naObservacao)
        core::MostraErroFatal(e);
    else if (e.numero != plat::ErroSemRegistroCorrente)
        core::MostraErro(e, QString());
}

} // namespace

// Returns bank, agency and account joined as one string, which the caller cuts at fixed positions
// 0, 3 and 13. It returns kSemContaPadrao when there is no row or the read fails.
QString BuscaContaPadrao(plat::Database& banco, const QString& empresa, const QString& tipo) {
    const QString sql = QStringLiteral("SELECT * FROM ContaPadrao WHERE CodigoEmp = ") + lit(empresa, 2) +
                        QStringLiteral(" AND Tipo =  ") + lit(tipo) + QStringLiteral(" ");
    try {
        plat::Recordset rs = banco.openRecordset(sql);
        if (rs.eof())
            return kSemContaPadrao;
        return rs.text(QStringLiteral("CodigoBanco")) + rs.text(QStringLiteral("CodigoAgencia")) + rs.text(QStringLiteral("CodigoConta"));
    } catch (const plat::Erro& e) {
        passaFalhaDoBanco(banco, e);
        // Any other error is shown as fatal. GravaCompromissoPagar notices this through its
        // VigiaErroFatal and writes no title.
        if (e.numero != plat::ErroSemRegistroCorrente)
            core::MostraErroFatal(e, QStringLiteral("Erro obtendo a Conta Bancária padrão da Empresa"));
        return kSemContaPadrao;
    }
}

// Returns the code of the first unit of the company whose CGC equals the CNPJ. It returns an empty
// string when there is no row or the read fails, and the caller takes that as an invalid unit.
QString BuscaUnidadeCNPJ(plat::Database& banco, const QString& empresa, const QString& cnpj) {
    const QString sql = QStringLiteral("SELECT CODIGO FROM UNIDADE ") + QStringLiteral("WHERE CODIGOEMP = ") + lit(empresa, 2) +
                        QStringLiteral(" ") + QStringLiteral(" AND  CGC       = ") + lit(cnpj) + QStringLiteral(" ");
    try {
        plat::Recordset rs = banco.openRecordset(sql);
        return rs.eof() ? QString() : rs.text(QStringLiteral("CODIGO"));
    } catch (const plat::Erro& e) {
        falhaLeitura(banco, e);
        return QString();
    }
}

bool CarregaParametrosXML(plat::Database& banco, const QString& empresa, const QString& unidade, ParametrosXML& p,
                          const RegistroLog& log) {
    // Reset first, so a missing row or a failed read leaves every code empty.
    p = ParametrosXML();
    const QString sql = QStringLiteral("SELECT * FROM PARAMPAGIXML ") + QStringLiteral("WHERE CODIGOEMP     = ") + lit(empresa, 2) +
                        QStringLiteral(" ") + QStringLiteral(" AND  CODIGOUNIDADE = ") + lit(unidade, 8) + QStringLiteral(" ");
    bool achou = false;
    try {
        plat::Recordset rs = banco.openRecordset(sql);
        if (!rs.eof()) {
            // Five code sets, read only from the first row: set 0 uses the bare column names and
            // sets 1 to 4 add the digit, as in "CodigoDocumento2".
            for (int i = 0; i < 5; ++i) {
                const QString sufixo = i == 0 ? QString() : QString::number(i);
                p.documento[size_t(i)] = rs.text(QStringLiteral("CodigoDocumento") + sufixo);
                p.aplicacao[size_t(i)] = rs.text(QStringLiteral("CodigoAplicacao") + sufixo);
                p.categoria[size_t(i)] = rs.text(QStringLiteral("CodigoCategoria") + sufixo);
            }
            achou = true;
        }
    } catch (const plat::Erro& e) {
        // A failure that does not leave through the rethrow falls through with achou false, so it
        // returns false like a missing row.
        passaFalhaDoBanco(banco, e);
        // Told through the log line below, as a missing row is.
    }
    // The line is written only when a log is given, and the result is false in either case.
    if (!achou && log)
        log(QStringLiteral("Erro: Obtendo parâmetros de Documento/Aplicação/Categoria na Unidade: ") + unidade);
    return achou;
}

// Searches by CPF unless tipoBusca is "2", which searches the CNPJ columns with a '0' put before
// the document. The supplier fields are cleared first, so the caller can tell "not found" (empty)
// from a later failure (filled).
bool BuscaFornecedorTitulo(plat::Database& banco, const QString& tipoBusca, const QString& documento, const QString& tomador,
                           TituloPagar& t, const RegistroLog& log) {
    const QString contexto = QStringLiteral("Erro verificando Cedente");
    const bool porCNPJ = tipoBusca == QLatin1String("2");
    // Appended to both supplier queries: only suppliers whose status row is not inactive, highest
    // type first and then lowest code. primeiro takes the first row of that order.
    const QString ativo = QStringLiteral(" AND EXISTS (SELECT * FROM GRLASTEM WHERE ASTEM_CODIGO = AEMPR_STATUS ") +
                          QStringLiteral(" AND ASTEM_INATIVO = 'N' )") + QStringLiteral(" ORDER BY AEMPR_TIPO DESC, AEMPR_CODIGO");
    t.tipoFornecedor.clear();
    t.codigoFornecedor.clear();
    QString aplicacao, categoria;
    bool historico = false;
    try {
        // 1. The number of the address payments go to.
        QString endereco = QStringLiteral("00");
        {
            plat::Recordset rs = banco.openRecordset(
                QStringLiteral("SELECT Empresa.ENDPAGAMENTO AS ENDPAGAMENTO FROM Empresa WHERE  Empresa.Codigo = ") + lit(t.empresa, 2) +
                QStringLiteral(" "));
            if (!rs.eof())
                endereco = rs.text(QStringLiteral("ENDPAGAMENTO"));
        }
        // Fills the supplier type and code from the first row and reports whether there was one.
        const auto primeiro = [&](const QString& sql) {
            plat::Recordset rs = banco.openRecordset(sql);
            if (rs.eof())
                return false;
            t.tipoFornecedor = rs.text(QStringLiteral("AEMPR_TIPO"));
            t.codigoFornecedor = rs.text(QStringLiteral("AEMPR_CODIGO"));
            return true;
        };
        // 2. The carrier through its numbered payment address.
        bool achou = false;
        // Both supplier queries accept only type 'T'. The numbered address is tried first, and the
        // supplier's own document second.
        if (endereco != QLatin1String("00"))
            achou = primeiro(QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_STATUS FROM SUPAENDR, SUPAEMPR ") +
                             (porCNPJ ? QStringLiteral(" WHERE SUPAENDR.AENDR_CGC = ") + lit(QLatin1Char('0') + documento)
                                      : QStringLiteral(" WHERE SUPAENDR.AENDR_CPF = ") + lit(documento)) +
                             QStringLiteral(" ") + QStringLiteral(" AND SUPAEMPR.AEMPR_TIPO   = 'T' ") +
                             QStringLiteral(" AND SUPAEMPR.AEMPR_TIPO      = SUPAENDR.AENDR_TIPO_EMPR ") +
                             QStringLiteral(" AND SUPAEMPR.AEMPR_CODIGO    = SUPAENDR.AENDR_CODIGO ") +
                             QStringLiteral(" AND SUPAENDR.AENDR_NUM_ENDER = ") + lit(endereco) + ativo);
        // 3. The carrier itself.
        if (!achou)
            achou = primeiro(QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_STATUS FROM SUPAEMPR ") +
                             (porCNPJ ? QStringLiteral(" WHERE AEMPR_CGC = ") + lit(QLatin1Char('0') + documento)
                                      : QStringLiteral(" WHERE AEMPR_CPF = ") + lit(documento)) +
                             QStringLiteral(" ") + QStringLiteral(" AND SUPAEMPR.AEMPR_TIPO   = 'T' ") + ativo);
        if (!achou)
            return false;

        // 4. Application and category of the supplier's latest title, in the
        // unit first and then in any unit of the company.
        const auto ultimo = [&](bool porUnidade) {
            plat::Recordset rs = banco.openRecordset(
                QStringLiteral("SELECT APLICACAOP.CodigoAplicacao as Aplicacao, ") + QStringLiteral(" APLICACAOP.CodigoCategoria as Categoria ") +
                QStringLiteral(" FROM  DOCUMENTOP, APLICACAOP ") + QStringLiteral(" WHERE DOCUMENTOP.CodigoEmp     = ") + lit(t.empresa, 2) +
                QStringLiteral(" ") +
                (porUnidade ? QStringLiteral("  AND  DOCUMENTOP.CODIGOUNIDADE = ") + lit(t.unidade, 8) + QStringLiteral(" ") : QString()) +
                QStringLiteral("  AND  DOCUMENTOP.TipoEmpresa   = ") + lit(t.tipoFornecedor, 1) + QStringLiteral(" ") +
                QStringLiteral("  AND  DOCUMENTOP.CodigoEmpresa = ") + lit(t.codigoFornecedor, 5) + QStringLiteral(" ") +
                QStringLiteral("  AND  APLICACAOP.CodigoEmp       = DOCUMENTOP.CodigoEmp ") +
                QStringLiteral("  AND  APLICACAOP.CodigoUnidade   = DOCUMENTOP.CodigoUnidade ") +
                QStringLiteral("  AND  APLICACAOP.TipoEmpresa     = DOCUMENTOP.TipoEmpresa ") +
                QStringLiteral("  AND  APLICACAOP.CodigoEmpresa   = DOCUMENTOP.CodigoEmpresa ") +
                QStringLiteral("  AND  APLICACAOP.CodigoDocumento = DOCUMENTOP.CodigoDocumento ") +
                QStringLiteral("  AND  APLICACAOP.Serie           = DOCUMENTOP.Serie ") +
                QStringLiteral("  AND  APLICACAOP.Numero          = DOCUMENTOP.Numero ") +
                QStringLiteral(" ORDER BY DOCUMENTOP.EMISSAO DESC, APLICACAOP.VALOR ASC "));
            if (rs.eof())
                return false;
            aplicacao = rs.text(QStringLiteral("Aplicacao"));
            categoria = rs.text(QStringLiteral("Categoria"));
            return true;
        };
        historico = ultimo(true) || ultimo(false);
    } catch (const plat::Erro& e) {
        // Any read error in steps 1 to 4 returns false. The supplier fields may already be filled
        // then, which changes the caller's message.
        falhaLeitura(banco, e, contexto);
        return false;
    }

    // 5-6. The document code of the taker's set; application and category
    // from the same set when the supplier has no title yet.
    ParametrosXML p;
    if (!CarregaParametrosXML(banco, t.empresa, t.unidade, p, log))
        return false;
    // A taker of "0" uses set 2, and any other taker uses set 1. GeraCompromissoPagar only gets
    // here with "0" or "3". Only sets 1 and 2 are read in this function.
    const size_t conjunto = tomador == QLatin1String("0") ? 2 : 1;
    // The document code always comes from the set. Application and category come from the
    // supplier's latest title when step 4 found one.
    t.codigoDocumento = p.documento[conjunto];
    t.aplicacao = historico ? aplicacao : p.aplicacao[conjunto];
    t.categoria = historico ? categoria : p.categoria[conjunto];
    return true;
}

// Returns false after a log line when there is no used installment or the title is already
// present. It also returns false when a read or write fails outside a caller's transaction.
bool GravaCompromissoPagar(plat::Database& banco, const TituloPagar& t, const QString& caminho, const RegistroLog& log) {
    const auto registra = [&](const QString& linha) {
        if (log)
            log(linha);
    };
    // Inside a transaction the caller holds (the import's, with the CT-e's
    // freight rows) the title goes into that one, and a database error, once
    // shown, is thrown on so that the caller rolls the freight back with it.
    const bool doChamador = banco.inTransaction();
    // Example: GeraCompromissoPagar fills only the first slot, so a zero total leaves no used
    // installment and the title is logged as having no duplicate.
    bool algumaParcela = false;
    for (const ParcelaTitulo& p : t.parcelas)
        algumaParcela = algumaParcela || parcelaUsada(p);
    if (!algumaParcela) {
        registra(QStringLiteral("Nota Fiscal não possui duplicata: ") + t.numero);
        return false;
    }

    QString banco1, agencia1, conta1, carteira;
    QString contaPadrao;
    try {
        // Any row with the full seven-part key means the title is already present.
        plat::Recordset rs = banco.openRecordset(
            QStringLiteral("SELECT * FROM DOCUMENTOP ") + QStringLiteral("WHERE CodigoEmp       = ") + lit(t.empresa, 2) + QStringLiteral(" ") +
            QStringLiteral(" AND  CodigoUnidade   = ") + lit(t.unidade, 8) + QStringLiteral(" ") +
            QStringLiteral(" AND  TipoEmpresa     = ") + lit(t.tipoFornecedor, 1) + QStringLiteral(" ") +
            QStringLiteral(" AND  CodigoEmpresa   = ") + lit(t.codigoFornecedor, 5) + QStringLiteral(" ") +
            QStringLiteral(" AND  CodigoDocumento = ") + lit(t.codigoDocumento) + QStringLiteral(" ") +
            QStringLiteral(" AND  Serie           = ") + lit(t.serie, 3) + QStringLiteral(" ") +
            QStringLiteral(" AND  Numero          = ") + lit(t.numero, 8) + QStringLiteral(" "));
        if (!rs.eof()) {
            registra(QStringLiteral("Nota Fiscal já foi importada: ") + t.numero);
            return false;
        }
        // The supplier's first bank row, by that ordering, gives the collection bank and the
        // wallet. Without a row they stay empty.
        plat::Recordset pg = banco.openRecordset(
            QStringLiteral("SELECT AEMDF_BANCO, AEMDF_AGENCIA, AEMDF_CONTA_CORR, AEMDF_FORMA_PGTO FROM CPAAEMDF") +
            QStringLiteral(" WHERE AEMDF_EMPRESA = ") + lit(t.empresa, 2) + QStringLiteral(" ") +
            QStringLiteral("  AND  AEMDF_UNIDADE = ") + lit(t.unidade, 8) + QStringLiteral(" ") +
            QStringLiteral("  AND  AEMDF_TIPO    = ") + lit(t.tipoFornecedor, 1) + QStringLiteral(" ") +
            QStringLiteral("  AND  AEMDF_CODIGO  = ") + lit(t.codigoFornecedor, 5) + QStringLiteral(" ") +
            QStringLiteral(" ORDER BY AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, AEMDF_CODIGO "));
        if (!pg.eof()) {
            banco1 = pg.text(QStringLiteral("AEMDF_BANCO"));
            agencia1 = pg.text(QStringLiteral("AEMDF_AGENCIA"));
            conta1 = pg.text(QStringLiteral("AEMDF_CONTA_CORR"));
            carteira = pg.text(QStringLiteral("AEMDF_FORMA_PGTO"));
        }
    } catch (const plat::Erro& e) {
        // Outside a caller's transaction every error is shown. Inside one, only errors that are no
        // database failure are shown, because the caller reports database failures once for the
        // batch.
        if (!doChamador || plat::falhaDoBanco(e) == plat::FalhaBanco::Nenhuma)
            mostraFalhaTitulo(e, false);
        if (doChamador)
            throw;
        return false;
    }

    // Without a default account the bank is the supplier's own; the marker
    // text is never cut into bank data. A lookup that ended the program
    // writes no title.
    const core::VigiaErroFatal fatal;
    // The watcher is built just before this call, so it sees only fatal errors of this lookup. A
    // database failure inside the caller's transaction leaves through BuscaContaPadrao's rethrow,
    // not through any catch here.
    contaPadrao = BuscaContaPadrao(banco, t.empresa, QStringLiteral("CP"));
    if (fatal.houve())
        return false;
    QString bancoRec, agenciaRec, contaRec;
    // Example: a 25-character default account splits into bank 0–2, agency 3–12 and account 13–24.
    // Without one, the receipt bank is the supplier's own, with a blank agency of 10 and a blank
    // account of 12.
    if (contaPadrao.trimmed().isEmpty() || contaPadrao == kSemContaPadrao) {
        bancoRec = banco1;
        agenciaRec = QString(10, QLatin1Char(' '));
        contaRec = QString(12, QLatin1Char(' '));
    } else {
        bancoRec = contaPadrao.mid(0, 3);
        agenciaRec = contaPadrao.mid(3, 10);
        contaRec = contaPadrao.mid(13, 12);
    }
    const QString moeda = core::BuscaMoedaPadrao();
    // The processing day in "ddMMyyyy", used for arrival, competence and the programmed date.
    const QString hoje = t.processamento.toString(QStringLiteral("ddMMyyyy"));
    // The emission is kept as "dd/MM/yyyy", so removing the slashes gives the "ddMMyyyy" that
    // FormataDataSQL is handed here.
    const QString emissao = data(ddmmyyyy(t.emissao));
    // The sum of every retention, written as the discount of each application row.
    double retido = 0;
    for (double r : t.retencoes)
        retido += r;

    // Tells the catch whether the failing statement was an observation line. It is set only around
    // gravaObservacao and stays true when that call throws.
    bool naObservacao = false;
    try {
        // The whole title or nothing: a header left without its installment
        // would make every later import of it "already imported".
        std::optional<plat::Transacao> propria;
        // The title opens its own transaction only when the caller holds none. The optional is
        // destroyed when the try block is left, and on an exception the commit below has been
        // skipped.
        if (!doChamador)
            propria.emplace(banco);
        // The header has status 'A ', manual 'M', the history cut to 55, the registration time
        // from the processing moment, and arrival and competence from the processing day.
        banco.execute(
            QStringLiteral("INSERT INTO DOCUMENTOP ( ") + QStringLiteral("CODIGOEMP, ") + QStringLiteral("CODIGOUNIDADE, ") +
            QStringLiteral("CODIGODOCUMENTO, ") + QStringLiteral("SERIE, ") + QStringLiteral("NUMERO, ") + QStringLiteral("EMISSAO, ") +
            QStringLiteral("VALORTOTAL, ") + QStringLiteral("TIPOEMPRESA, ") + QStringLiteral("CODIGOEMPRESA, ") +
            QStringLiteral("CODIGOMATRICULA, ") + QStringLiteral("MOEDA, ") + QStringLiteral("DOCREF, ") + QStringLiteral("NUMREF,  ") +
            QStringLiteral("HISTORICO,  ") + QStringLiteral("STATUS, ") + QStringLiteral("MATRMOV, ") + QStringLiteral("MATREFE,") +
            QStringLiteral("MANUAL, ") + QStringLiteral("DOCUMENTOORIGEM, ") + QStringLiteral("CADASTRO, ") + QStringLiteral("CHEGADA, ") +
            QStringLiteral("COMPETENCIA, ") + QStringLiteral("MATRCAD, ") + QStringLiteral("AUTORIZACAO, ") +
            QStringLiteral("ULTALTERACAO, ") + QStringLiteral("ULTEFETIVACAO) ") + QStringLiteral("VALUES ( ") + lit(t.empresa, 2) +
            QStringLiteral(", ") + lit(t.unidade, 8) + QStringLiteral(", ") + lit(t.codigoDocumento) + QStringLiteral(", ") +
            lit(t.serie, 3) + QStringLiteral(", ") + lit(t.numero, 8) + QStringLiteral(", ") + emissao + QStringLiteral(", ") +
            num(t.total) + QStringLiteral(", ") + lit(t.tipoFornecedor, 1) + QStringLiteral(", ") + lit(t.codigoFornecedor, 5) +
            QStringLiteral(", ") + lit(QString(), 15) + QStringLiteral(", ") + lit(moeda, 5) + QStringLiteral(", ") + lit(QString(), 10) +
            QStringLiteral(", ") + lit(QString(), 20) + QStringLiteral(", ") + lit(ajustaLargura(t.historico, 55), 55) +
            QStringLiteral(", 'A ', ") + lit(QString(), 15) + QStringLiteral(", ") + lit(QString(), 15) + QStringLiteral(", 'M', ") +
            lit(QString(), 10) + QStringLiteral(", ") + dataHora(t.processamento) + QStringLiteral(", ") + data(hoje) +
            QStringLiteral(", ") + data(hoje) + QStringLiteral(", ") + lit(core::gMatricula, 15) + QStringLiteral(", NULL, NULL, NULL) "));
        // One attachment row with sequence '00001', holding the source file's path.
        banco.execute(QStringLiteral("INSERT INTO DOCANEXOP( ") + QStringLiteral("CodigoEmp, ") + QStringLiteral("CodigoUnidade, ") +
                      QStringLiteral("TipoEmpresa, ") + QStringLiteral("CodigoEmpresa, ") + QStringLiteral("CodigoDocumento, ") +
                      QStringLiteral("Serie, ") + QStringLiteral("Numero, ") + QStringLiteral("Sequencia, ") + QStringLiteral("Documento) ") +
                      QStringLiteral("VALUES ( ") + chaveTitulo(t) + QStringLiteral(", '00001', ") + core::literalCaminho(caminho, 150) +
                      QStringLiteral(" ) "));

        bool observado = false;
        for (size_t i = 0; i < t.parcelas.size(); ++i) {
            const ParcelaTitulo& p = t.parcelas[i];
            if (!parcelaUsada(p))
                continue;
            // The number comes from the slot position, not from a count of written installments,
            // so an unused first slot makes the first written one "02".
            const QString parcela = doisDigitos(int(i) + 1);
            const QString vencimento = data(deAnoMesDia(p.vencimento));
            // Collection bank data is the supplier's own and receipt bank data comes from the
            // default account. Retentions 0 to 5 fill IRRF, INSS, CSLL, COFINS, PIS and ISS, so at
            // least six are needed, and each installment carries them all.
            banco.execute(
                QStringLiteral("INSERT INTO PARCELAP ( ") + QStringLiteral("CodigoEmp, ") + QStringLiteral("CodigoUnidade, ") +
                QStringLiteral("TipoEmpresa, ") + QStringLiteral("CodigoEmpresa, ") + QStringLiteral("CodigoDocumento, ") +
                QStringLiteral("Serie, ") + QStringLiteral("Numero, ") + QStringLiteral("Parcela, ") + QStringLiteral("Emissao, ") +
                QStringLiteral("Vencimento, ") + QStringLiteral("BancoCobranca, ") + QStringLiteral("AgenciaCobranca, ") +
                QStringLiteral("ContaCobranca, ") + QStringLiteral("Valor, ") + QStringLiteral("PercentualMultaP, ") +
                QStringLiteral("ValorMultaP, ") + QStringLiteral("PercentualJurosP, ") + QStringLiteral("PercentualDesctP, ") +
                QStringLiteral("ValorDescontoP, ") + QStringLiteral("IDBancaria, ") + QStringLiteral("RefBancaria, ") +
                QStringLiteral("BancoRecebimento, ") + QStringLiteral("AgenciaRecebimento, ") + QStringLiteral("ContaRecebimento, ") +
                QStringLiteral("Recebimento, ") + QStringLiteral("ValorDesconto, ") + QStringLiteral("ValorMulta, ") +
                QStringLiteral("ValorJuros, ") + QStringLiteral("ValorIRRF, ") + QStringLiteral("ValorINSS, ") +
                QStringLiteral("ValorCSLL, ") + QStringLiteral("ValorCOFINS, ") + QStringLiteral("ValorPIS, ") +
                QStringLiteral("ValorISS, ") + QStringLiteral("ValorRURAL, ") + QStringLiteral("ValorRAT, ") +
                QStringLiteral("ValorSENAR, ") + QStringLiteral("ValorOutroD, ") + QStringLiteral("ValorOutroC, ") +
                QStringLiteral("DoctoRecebimento, ") + QStringLiteral("NumeroRecebimento, ") + QStringLiteral("CodigoCarteira, ") +
                QStringLiteral("Contabilizado, ") + QStringLiteral("Programada ) ") + QStringLiteral("VALUES ( ") + chaveTitulo(t) +
                QStringLiteral(", ") + lit(parcela) + QStringLiteral(", ") + emissao + QStringLiteral(", ") + vencimento +
                QStringLiteral(", ") + lit(banco1) + QStringLiteral(", ") + lit(agencia1) + QStringLiteral(", ") + lit(conta1) +
                QStringLiteral(", ") + num(p.valor) + QStringLiteral(", 0, 0, 0, 0, 0, ") + lit(QString(), 20) +
                QStringLiteral(", '0000000000', ") + lit(bancoRec) + QStringLiteral(", ") + lit(agenciaRec) + QStringLiteral(", ") +
                lit(contaRec) + QStringLiteral(", NULL, 0, 0, 0, ") + num(t.retencoes[0]) + QStringLiteral(", ") + num(t.retencoes[1]) +
                QStringLiteral(", ") + num(t.retencoes[2]) + QStringLiteral(", ") + num(t.retencoes[3]) + QStringLiteral(", ") +
                num(t.retencoes[4]) + QStringLiteral(", ") + num(t.retencoes[5]) + QStringLiteral(", 0, 0, 0, 0, 0, ") +
                lit(QString(), 10) + QStringLiteral(", ") + lit(QString(), 10) + QStringLiteral(", ") + lit(carteira) +
                QStringLiteral(", 'N', ") + data(hoje) + QStringLiteral(") "));
            // One application row per installment, with its full value and the summed retentions
            // as discount.
            banco.execute(QStringLiteral("INSERT INTO APLICACAOP ( ") + QStringLiteral(" CodigoEmp, ") + QStringLiteral(" CodigoUnidade, ") +
                          QStringLiteral(" TipoEmpresa, ") + QStringLiteral(" CodigoEmpresa, ") + QStringLiteral(" CodigoDocumento, ") +
                          QStringLiteral(" Serie, ") + QStringLiteral(" Numero, ") + QStringLiteral(" Parcela, ") +
                          QStringLiteral(" CodigoAplicacao, ") + QStringLiteral(" CodigoCategoria, ") + QStringLiteral(" Emissao, ") +
                          QStringLiteral(" Vencimento, ") + QStringLiteral(" Recebimento, ") + QStringLiteral(" Valor, ") +
                          QStringLiteral(" ValorDesconto, ") + QStringLiteral(" ValorAcrescimo ) ") + QStringLiteral(" VALUES ( ") +
                          chaveTitulo(t) + QStringLiteral(", ") + lit(parcela) + QStringLiteral(", ") + lit(t.aplicacao) +
                          QStringLiteral(", ") + lit(t.categoria) + QStringLiteral(", ") + emissao + QStringLiteral(", ") + vencimento +
                          QStringLiteral(", NULL, ") + num(p.valor) + QStringLiteral(", ") + num(retido) + QStringLiteral(", 0) "));
            // The history goes into the observation lines once, under the first installment
            // written.
            if (!observado && !t.historico.trimmed().isEmpty()) {
                naObservacao = true;
                gravaObservacao(banco, t, t.historico, parcela);
                naObservacao = false;
                observado = true;
            }
            // One log row per installment, with sequence '00' and a fixed operation text.
            banco.execute(QStringLiteral("INSERT INTO LOGTITULO( ") + QStringLiteral("CodigoEmp, ") + QStringLiteral("CodigoUnidade, ") +
                          QStringLiteral("TipoEmpresa, ") + QStringLiteral("CodigoEmpresa, ") + QStringLiteral("CodigoDocumento, ") +
                          QStringLiteral("Serie, ") + QStringLiteral("Numero, ") + QStringLiteral("Parcela, ") + QStringLiteral("DataLog, ") +
                          QStringLiteral("Sequencia, ") + QStringLiteral("Operacao, ") + QStringLiteral("Original, ") +
                          QStringLiteral("Novo, ") + QStringLiteral("CodigoMatricula)") + QStringLiteral("VALUES ( ") + chaveTitulo(t) +
                          QStringLiteral(", ") + lit(parcela) + QStringLiteral(", ") + dataHora(t.processamento) + QStringLiteral(", '00', ") +
                          lit(QStringLiteral("IMPORTADO POR XML ORV\\VQ"), 30) + QStringLiteral(", ") + lit(QString(), 30) +
                          QStringLiteral(", ") + lit(QString(), 30) + QStringLiteral(", ") + lit(core::gMatricula, 15) + QStringLiteral(")"));
        }
        // Commits only a transaction this function opened. A caller's transaction is left for the
        // caller to commit.
        if (propria)
            propria->commit();
    } catch (const plat::Erro& e) {
        // Same rules as the first catch, except that a failure on an observation line ends the
        // program through mostraFalhaTitulo.
        if (!doChamador || plat::falhaDoBanco(e) == plat::FalhaBanco::Nenhuma)
            mostraFalhaTitulo(e, naObservacao);
        if (doChamador)
            throw;
        return false;
    }
    return true;
}

bool GeraCompromissoPagar(const QString& texto, const RegistroCTe& cte, const QString& caminho, const QDateTime& processamento,
                          const RegistroLog& log) {
    // Uses the application's global database.
    return GeraCompromissoPagar(core::gBancoDados(), texto, cte, caminho, processamento, log);
}

bool GeraCompromissoPagar(plat::Database& banco, const QString& texto, const RegistroCTe& cte, const QString& caminho,
                          const QDateTime& processamento, const RegistroLog& log) {
    const auto registra = [&](const QString& linha) {
        if (log)
            log(linha);
    };
    const Busca b(texto);
    // A CT-e end of zero or less means the rest of the text, up to one past its size.
    const int s = cte.inicio;
    const int e = cte.fim > 0 ? cte.fim : b.tamanho() + 1;
    TituloPagar t;
    t.empresa = cte.empresa;
    t.processamento = processamento;
    // A failure before the title is whole: its own line, then the closing one.
    const auto falha = [&](const QString& linha) {
        registra(linha);
        registra(kErro + QStringLiteral(" do Compromisso no Contas a Pagar: ") + t.numero + QStringLiteral(" não será considerado"));
        return false;
    };

    // 1-2. The taker, its block and its CNPJ.
    QString tomador;
    // Only the first character of toma is kept, and an empty value becomes " ". Without a toma3
    // block the taker stays empty and fails as an unknown type.
    if (const auto toma3 = b.dentro(u"<toma3>", u"</toma3>", s, e); toma3.existe()) {
        const QString v = b.valorOuVazio(u"<toma>", u"</toma>", toma3.inicio);
        tomador = v.isEmpty() ? QStringLiteral(" ") : v.left(1);
    }
    Busca::Bloco bloco;
    if (tomador == QLatin1String("3"))
        bloco = b.dentro(u"<dest>", u"</dest>", s, e);
    else if (tomador == QLatin1String("0"))
        bloco = b.dentro(u"<rem>", u"</rem>", s, e);
    const QString semBloco = tomador == QLatin1String("3") ? kErro + QStringLiteral(" Formato Inválido - Não possui bloco de CNPJ de Destinatario")
                                                           : kErro + QStringLiteral(" Formato Inválido - Não possui bloco de CNPJ de Remetente");
    // A taker other than "3" or "0" is reported as an unknown type. A known taker whose block is
    // missing gets the block message.
    if (!bloco.existe()) {
        if (tomador != QLatin1String("3") && tomador != QLatin1String("0"))
            return falha(kErro + QStringLiteral(" Formato Inválido - Tipo de Conhecimento de frete: ") + tomador);
        return falha(semBloco);
    }
    QString cnpjTomador;
    {
        // The tags are searched from the block start, so a CNPJ belonging to a later block lands
        // past bloco.fim and fails. The closing tag must lie at least the opening tag's length (6)
        // after it.
        const int i = b.find(u"<CNPJ>", bloco.inicio);
        const int f = b.find(u"</CNPJ>", bloco.inicio);
        if (!(i > bloco.inicio && f >= i + 6 && f < bloco.fim))
            return falha(semBloco);
        cnpjTomador = ajustaLargura(b.valorOuVazio(u"<CNPJ>", u"</CNPJ>", bloco.inicio), 14);
        if (emBranco(cnpjTomador))
            return falha((tomador == QLatin1String("3") ? QStringLiteral("CNPJ do destinatario inválido ")
                                                        : QStringLiteral("CNPJ do remetente inválido ")) +
                         cnpjTomador);
    }

    // 3. The unit of that CNPJ in the payable module.
    t.unidade = BuscaUnidadeCNPJ(banco, t.empresa, cnpjTomador);
    // An empty unit means no row matched or the lookup failed.
    if (t.unidade.isEmpty())
        return falha(QStringLiteral("CNPJ de Unidade inválida: ") + cnpjTomador);

    // 4. The other party's name.
    {
        // The other party is the receiver when the sender pays, and the sender otherwise. Without
        // a name inside its block, the history stays empty and no observation is written.
        const auto outro = tomador == QLatin1String("0") ? b.dentro(u"<dest>", u"</dest>", s, e) : b.dentro(u"<rem>", u"</rem>", s, e);
        if (outro.existe()) {
            const int i = b.find(u"<xNome>", outro.inicio);
            const int f = b.find(u"</xNome>", outro.inicio);
            if (i > outro.inicio && f >= i + 7 && f < outro.fim) {
                t.historico = b.valorOuVazio(u"<xNome>", u"</xNome>", outro.inicio);
                core::LimpaQuebrasLinha(t.historico);
                core::TrocaApostrofos(t.historico);
            }
        }
    }

    // 5-6. The carrier that issued it.
    const int emit = b.find(u"<emit>", s);
    const int fimEmit = b.find(u"</emit>", s);
    // The issuer block must start after position 0 and before the CT-e's end, and the closing tag
    // must follow it.
    if (!(emit > 0 && emit < e && fimEmit > emit))
        return falha(kErro + QStringLiteral(" Formato Inválido - Não possui bloco de Emitente"));
    // True only when both tags lie inside the issuer block and the closing tag comes after the
    // opening tag's length.
    const auto entre = [&](QStringView abre, QStringView fecha) {
        const int i = b.find(abre, emit);
        const int f = b.find(fecha, emit);
        return i > emit && f >= i + int(abre.size()) && f < fimEmit;
    };
    QString cnpj, cpf, nome;
    // CNPJ wins over CPF, and the one not found is set to zeros of its own width (14 or 11).
    if (entre(u"<CNPJ>", u"</CNPJ>")) {
        cnpj = ajustaLargura(b.valorOuVazio(u"<CNPJ>", u"</CNPJ>", emit), 14);
        cpf = QStringLiteral("00000000000");
    } else if (entre(u"<CPF>", u"</CPF>")) {
        cpf = ajustaLargura(b.valorOuVazio(u"<CPF>", u"</CPF>", emit), 11);
        cnpj = QStringLiteral("00000000000000");
    } else {
        return falha(kErro + QStringLiteral("Formato Inválido - Não possui bloco de CNPJ/CPF de Emitente"));
    }
    if (entre(u"<xNome>", u"</xNome>"))
        nome = b.valorOuVazio(u"<xNome>", u"</xNome>", emit);
    const bool semCNPJ = cnpj == QLatin1String("00000000000000");
    // All zeros in both means the document found was all zeros.
    if (semCNPJ && cpf == QLatin1String("00000000000"))
        return falha(QStringLiteral("CNPJ/CPF do Emitente inválido ") + cnpj + QLatin1Char('/') + cpf + QLatin1Char(' ') + nome);

    // 7. The supplier.
    if (!BuscaFornecedorTitulo(banco, semCNPJ ? QStringLiteral("1") : QStringLiteral("2"), semCNPJ ? cpf : cnpj, tomador, t, log)) {
        // Filled supplier fields mean the supplier was found and a later step failed, so the
        // message names the supplier instead of the document.
        if (!t.tipoFornecedor.isEmpty() && !t.codigoFornecedor.isEmpty())
            return falha(QStringLiteral("Emitente não possui titulos cadastrados: ") + t.tipoFornecedor + QLatin1Char('-') +
                         t.codigoFornecedor + QLatin1Char(' ') + nome);
        if (!semCNPJ)
            return falha(QStringLiteral("Emitente não cadastrado: CNPJ ") + core::FormataCNPJ(QLatin1Char('0') + cnpj) + QLatin1Char(' ') + nome);
        return falha(QStringLiteral("Emitente não cadastrado: CPF ") + core::FormataCPF(cpf) + QLatin1Char(' ') + nome);
    }

    // 8. The title number.
    {
        const int i = b.find(u"<nCT>", s);
        const int f = b.find(u"</nCT>", s);
        if (!(i > 0 && f > 0 && f < e && f >= i + 5))
            return falha(kErro + QStringLiteral("Formato Inválido - Não possui bloco de Numero do Conhecimento de frete"));
        // Left-padded with zeros and cut to the last 8: "1234" becomes "00001234", and a 10-digit
        // number keeps its last 8.
        t.numero = (QStringLiteral("00000000") + b.valorOuVazio(u"<nCT>", u"</nCT>", s)).right(8);
        if (t.numero.at(0).isLowSurrogate()) // half of a character cut off
            t.numero[0] = QLatin1Char(' ');
        // A number that is all zeros, or empty after padding, is rejected.
        if (t.numero == QLatin1String("00000000"))
            return falha(kErro + QStringLiteral("Numero de Conhecimento de frete inválido"));
    }

    // 9. The series.
    {
        const int i = b.find(u"<serie>", s);
        const int f = b.find(u"</serie>", s);
        // The series is optional and defaults to three blanks.
        t.serie = i > 0 && f > 0 && f < e && f >= i + 7 ? ajustaLargura(b.valorOuVazio(u"<serie>", u"</serie>", s), 3)
                                                         : QStringLiteral("   ");
    }

    // 10. The emission date.
    {
        const int i = b.find(u"<dhEmi>", s);
        const int f = b.find(u"</dhEmi>", s);
        if (!(i > 0 && f > 0 && f < e && f >= i + 7))
            return falha(kErro + QStringLiteral("Bloco de Data de Emissão do Conhecimento de frete inválido"));
        const QString v = b.valorOuVazio(u"<dhEmi>", u"</dhEmi>", s);
        // dhEmi starts with "YYYY-MM-DD", so the day, month and year slices give "DDMMYYYY".
        // Anything other than 8 digits yields an invalid date.
        const QString dia = v.mid(8, 2) + v.mid(5, 2) + v.mid(0, 4);
        static const QRegularExpression oito(QStringLiteral("^\\d{8}$"));
        const QDate d = oito.match(dia).hasMatch() ? QDate(dia.mid(4, 4).toInt(), dia.mid(2, 2).toInt(), dia.mid(0, 2).toInt()) : QDate();
        if (!d.isValid())
            return falha(kErro + QStringLiteral("Data de Emissão do Conhecimento de frete inválida ") + v);
        // Kept as "dd/MM/yyyy", which GravaCompromissoPagar strips back to "ddMMyyyy".
        t.emissao = d.toString(QStringLiteral("dd/MM/yyyy"));
    }

    // 11. The total and its one installment.
    const auto vPrest = b.dentro(u"<vPrest>", u"</vPrest>", s, e);
    if (!vPrest.existe())
        return falha(kErro + QStringLiteral("Bloco de valores da prestação de serviço inválido"));
    // Without vTPrest, the total and installment keep their defaults. A value that does not parse
    // becomes 0, which leaves the installment unused.
    if (b.dentro(u"<vTPrest>", u"</vTPrest>", vPrest.inicio, vPrest.fim).existe()) {
        bool numerico = false;
        const double v = numeroCTe(b.valorOuVazio(u"<vTPrest>", u"</vTPrest>", vPrest.inicio), &numerico);
        t.total = numerico ? v : 0;
        // The single installment falls due on the processing day, in the "yyyy/MM/dd" form that
        // deAnoMesDia reads.
        t.parcelas[0] = {processamento.toString(QStringLiteral("yyyy/MM/dd")), t.total};
    }

    // 12. The records.
    if (!GravaCompromissoPagar(banco, t, caminho, log)) {
        registra(QStringLiteral("Erro na gravação do Compromisso no Contas a Pagar: ") + t.numero + QStringLiteral(" não será considerado"));
        return false;
    }
    return true;
}

} // namespace frete
