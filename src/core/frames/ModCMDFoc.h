#pragma once
// The shared feel of every screen: the focused input in dark blue with its
// hint in the status line, the standard button sets around long actions, and
// three small computations several screens share.

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace core {

inline const QColor kCorFoco(0, 0, 192);

// Twips of the screen definitions to pixels (15 twips per pixel at 96 dpi).
inline int twips(int t) { return (t + 7) / 15; }

// The status line of the screen that holds `controle`.
QLabel* linhaComentario(QWidget* controle);

void MarcaFoco(QWidget* controle, const QString& dica);
void DesmarcaFoco(QWidget* controle);
// Marks and unmarks a control by itself on focus in and out, with its hint.
void instalaFocoDica(QWidget* controle, const QString& dica);

void HabilitaBotoesPadrao(QWidget* tela, const QString& flag);
void DesabilitaBotoesPadrao(QWidget* tela, const QString& flag);
void HabilitaBotoesConsulta(QWidget* tela, const QString& flag = QStringLiteral("N"));
void DesabilitaBotoesConsulta(QWidget* tela, const QString& flag = QStringLiteral("N"));
void DesabilitaBotoesCadastro(QWidget* tela);

// The quantity left over after whole packages, in exact decimals.
double CalculaRestoEmbalagem(double quantidade, double embalagem);
QString DuplicaBarras(QString& texto);
QString SimplificaBarras(QString& texto);

} // namespace core
