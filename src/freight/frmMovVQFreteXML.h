#pragma once
// "Importação de Despesas de Frete da NF-e - Arquivos XML": the clerk picks a
// folder of authorised CT-e files, ticks whether payable titles are wanted and
// imports the whole folder in one batch; the log list tells what happened to
// each file.

#include "core/frames/TelaBase.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeView;

namespace frete {

class frmMovVQFreteXML : public core::TelaBase {
    Q_OBJECT
public:
    frmMovVQFreteXML();

    QComboBox* Drive1;
    QTreeView* Dir1;
    QListWidget* File1;
    QCheckBox* chkGeraCPA;
    QListWidget* lstOcorrencias; // lstOcorrências
    QPushButton* cmdProcessar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    // The folder the folder list stands on.
    QString pasta() const { return pasta_; }
    // Moves the folder list to `pasta` and refills the file list; the folder
    // is kept in view while the tree loads, until the clerk uses the tree.
    void definePasta(const QString& pasta);

    // Adds a log line with its final stop and shows it at once.
    void RegistraOcorrencia(const QString& texto);
    bool ValidaParametros(const QString& modo);
    void cmdProcessar_Click();
    void cmdLimpar_Click();
    void chkGeraCPA_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizaArquivos();
    void mostraPastaPedida();
    void largaPastaPedida();

    QFileSystemModel* pastas_;
    QString pasta_;
    // The folder the program put the tree on, selected and brought into view
    // again as the tree's listings arrive; empty once the clerk has clicked,
    // pressed a key or scrolled in the tree.
    QString pastaPedida_;
    QTimer* mostraPedida_;
    // A mouse button is down on the tree: a folder chosen now was clicked.
    bool cliqueArvore_ = false;
};

} // namespace frete
