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
    // Moves the folder list to `pasta` and refills the file list.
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

    QFileSystemModel* pastas_;
    QString pasta_;
};

} // namespace frete
