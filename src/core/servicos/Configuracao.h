#pragma once
// Connection configuration files: four scrambled entries that say which
// database to open and how to speak to it.

#include <QString>
#include <QStringList>

namespace core {

// Reversible scrambler of the configuration values. modo 1 scrambles, 2
// unscrambles; the result has exactly `tamanho` characters.
QString CodificaConfiguracao(const QString& texto, int tamanho, int modo);

inline const QString kChaveServidor = QStringLiteral("Servidor de Dados SQL");
inline const QString kChaveConexao = QStringLiteral("String de Conexão");
inline const QString kChaveSeparador = QStringLiteral("Separador Decimal");
inline const QString kChaveRotinas = QStringLiteral("Rotinas Específicas");

struct ValoresConfiguracao {
    QString servidor, conexao, separador, rotinas;
    bool temServidor = false, temConexao = false, temSeparador = false, temRotinas = false;
};

enum class LeituraConfiguracao { Lida, Vazia, Ilegivel };

// Reads a file; keys not present leave their values untouched.
LeituraConfiguracao leConfiguracao(const QString& caminho, ValoresConfiguracao* valores, QString* erro = nullptr);
// Reads a file into the login values gServidorSQL, gStringConexao,
// gSeparadorDecimal and gRotinasEspecificas.
LeituraConfiguracao LeArquivoConfiguracao(const QString& caminho, QString* erro = nullptr);
// The four lines the editor writes, in their fixed order.
QStringList linhasConfiguracao(const QString& servidor, const QString& conexao, const QString& separador,
                               const QString& rotinas);

} // namespace core
