#pragma once
// The two permission tables every query and movement screen writes into its
// SQL: the companies the user may work on, and the document statuses a screen
// function may show in each company and unit.

#include <QString>

namespace core {

// Company access. The table goes into the FROM list and the condition into the
// WHERE clause: only rows of the companies granted to the logged-in user are
// kept, and a user without any grant sees nothing.
inline constexpr const char* kTabelaAcessoEmpresa = "PERMISSAOVQ";
QString condicaoAcessoEmpresa(const QString& colunaEmpresa);

// A screen function that shows only documents whose status it may handle.
struct FuncaoStatus {
    const char* documento; // 3 characters, a trailing blank included
    const char* funcao;    // 5 characters
};
inline constexpr FuncaoStatus kSeparacaoPedidos{"PED", "SEPPV"};
inline constexpr FuncaoStatus kConsultaPedidos{"PED", "CONPV"};
inline constexpr FuncaoStatus kRomaneioNotas{"NFS", "ROMNF"};
inline constexpr FuncaoStatus kConsultaNotas{"NFS", "CONNF"};
inline constexpr FuncaoStatus kConsultaOrdens{"OE ", "CONOE"};

// EXISTS condition that keeps a document row when its status is permitted for
// the function in the row's own company and unit (columns of the outer query).
QString existeStatusPermitido(FuncaoStatus funcao, const QString& colunaEmpresa, const QString& colunaUnidade,
                              const QString& colunaStatus);

} // namespace core
