#pragma once
// The export window of query grids: writes the calling screen's grdconsulta to
// a text file.

#include "core/frames/TelaBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace core {

class frmTabExpGrid : public TelaBase {
    Q_OBJECT
public:
    // `origem`: the screen whose grid is exported.
    explicit frmTabExpGrid(QWidget* origem);
    ~frmTabExpGrid() override;
    static frmTabExpGrid* instancia();

    QLineEdit* txtArqLog;
    QCheckBox* chkSemAcento;
    QCheckBox* chkDelimitar;
    QLineEdit* txtDelimitador;
    QPushButton* cmdIncluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    QWidget* origem() const { return origem_; }
    void escolheArquivo();
    bool verificaDelimitador(const QString& modo);
    bool ValidaParametros();
    void Gera();
    void LimpaTela();

private:
    QPointer<QWidget> origem_;
};

// The caller's side of "&Gera Arq.": refuses a grid without data rows,
// otherwise opens (or keeps) the export window bound to the first screen.
void AbreExportacaoGrade(QWidget* tela);

} // namespace core
