/*
 * Single-row parameter screen for the default attachments folder, kept in LOCALANEXO of
 * PARAMVQIMP. Below the folder box, a group box lists in blue the files the folder must hold and
 * the fields a label template can contain. After a change or a delete, AposGravar updates
 * core::gDiretorioImpressao to match what was saved.
 */
#include "reference/frmTabVQImp.h"

#include "core/frames/ModCMDFoc.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sql.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace referencia {

using core::twips;

frmTabVQImp::frmTabVQImp(QWidget* parent)
    : FrameParametros({QStringLiteral("frmTabVQImp"), QStringLiteral("Parâmetros para Impressão"), QStringLiteral("12"),
                       9555, 6675},
                      parent) {
    rotulo(QStringLiteral("Diretório padrão para Anexos"), 120, 120, 5895, 240);
    txtLocalAnexos = caixa("txtLocalAnexos", 120, 360, 5895, 288,
                           QStringLiteral("Informe o caminho 'default' dos arquivos a utilizar para impressão."));

    fraArquivos = new QGroupBox(QStringLiteral("Arquivos e Subdirectórios que deverão se encontrar no diretório"), this);
    fraArquivos->setGeometry(twips(120), twips(840), twips(9375), twips(4695));
    struct Lembrete {
        int topo;
        int esquerda;
        const char* texto;
    };
    // Positions are relative to the group box. Each label's width is the box width less its left
    // offset and a 120 margin; for example, left 1440 gives 9375 - 1440 - 120 = 7815.
    static const Lembrete lembretes[] = {
        {360, 120, "ORVVQCOPY.BAT - Orientador da impressão de pre-impressos"},
        {720, 120, "MODETIQE.TXT - Arquivo contendo o módelo especifico da impressora para impressão de etiquetas "},
        {1080, 1440, "Campos Variáveis p/ etiqueta: (1 campo variavel por linha)"},
        {1420, 1440, "%EMPUNINUMERO_NFF% - Empresa/Unidade/Numero da Nota Fiscal"},
        {1772, 1440, "%NUMERO_NFF% - Numero da Nota Fiscal"},
        {2124, 1440, "%DATA_EMISSAO% - Data de Emissão da Nota Fiscal"},
        {2476, 1440, "%DESCCLIENTE% - Razão Social do Cliente"},
        {2828, 1440, "%DESCPRODUTO% - Descrição do Produto"},
        {3180, 1440, "%EAN18PRODUTO% - Código EAN do Produto"},
        {3532, 1440, "%DESCTRANSP% - Razão Social da Transportadora"},
        {3884, 1440, "%TOTALVOLUMES_RO% - Sequência do Volume/Total de Volumes no Romaneio"},
        {4240, 1440, "%COD_PRODUTO% - Código do Produto"},
    };
    for (const Lembrete& l : lembretes) {
        // Created as children of fraArquivos, which owns and positions them; no pointers to them
        // are kept.
        auto* r = new QLabel(QString::fromUtf8(l.texto), fraArquivos);
        QPalette p = r->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        r->setPalette(p);
        r->setGeometry(twips(l.esquerda), twips(l.topo), twips(9375 - l.esquerda - 120), twips(255));
    }

    lblComentario->setGeometry(twips(120), twips(5640), twips(9375), twips(285));
    colocaBotoes(6090, {3960, 5070, 6180, 7290, 8400}, QStringLiteral("Incluir o Diretório padrão para Anexos"),
                 QStringLiteral("Excluir o Diretório padrão para Anexos"),
                 QStringLiteral("Alterar o Diretório padrão para Anexos"));
    // The only bound field, marked as a folder.
    montaParametros(QStringLiteral("PARAMVQIMP"), {{.caixa = txtLocalAnexos, .coluna = "LOCALANEXO", .pasta = true}});
}

// Only Alterar and Excluir touch the global. Alterar stores the box text passed through
// completaBrancos at 80 and then trimmed; Excluir empties it; any other action leaves it
// unchanged.
void frmTabVQImp::AposGravar(Acao acao) {
    if (acao == Alterar)
        core::gDiretorioImpressao = core::completaBrancos(txtLocalAnexos->text(), 80).trimmed();
    else if (acao == Excluir)
        core::gDiretorioImpressao.clear();
}

} // namespace referencia
