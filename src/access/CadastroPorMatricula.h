#pragma once
// The access screens whose key starts with a user's registration number: the
// grid lists that user's rows and follows the box as it is typed; a number a
// lookup writes in rebuilds it once, when its Enter checks it; the check
// shows the user's name and accepts active users only.

#include "core/frames/FrameCadastro.h"

class QLabel;
class QLineEdit;

namespace acesso {

class CadastroPorMatricula : public core::FrameCadastro {
    Q_OBJECT
public:
    using core::FrameCadastro::FrameCadastro;

    QLabel* lblMatricula = nullptr;
    QLineEdit* txtMatricula = nullptr;
    QLabel* lblNomeUsuario = nullptr;

protected:
    // The first key part; `carrega` false leaves the box as typed when a row loads.
    ParteChave parteMatricula(bool carrega);
    // After montaCadastro: the grid following the box, F2 on the active users
    // and F3 listing what `sqlF3` selects, titled `tituloF3`.
    void armaMatricula(const QString& tituloF3, const QString& sqlF3);
    // Called as the box's text changes, before the grid follows it.
    virtual void matriculaEditada() {}
    // The registration part's check; the screen's own part after it runs on success.
    virtual bool confereMatricula();
    void AposCarregarGrade(int registros) override;

private:
    // A number a lookup writes in passes without rebuilding the grid.
    bool passaUmaMudanca_ = false;
    // The number the grid was last built for.
    QString matriculaDaGrade_;
};

} // namespace acesso
