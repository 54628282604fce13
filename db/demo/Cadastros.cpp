// The demo company's master data: companies and units, states, statuses,
// routes, stock locations, generic codes, currencies with daily rates, the
// folder parameters, partners with addresses and the postal-code directory.
// Everything is generated from fixed tables and a fixed seed, so two demo
// databases built on the same day are identical.

#include "db/demo/Cadastros.h"
#include "db/demo/Gerador.h"

#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDate>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace db {

namespace {

// Forwards to literalDemo. A width of -1 is what gets passed when a call gives no width, as for
// the generic codes' description and short name.
QString lit(const QString& t, int largura = -1) { return literalDemo(t, largura); }

// The tables hold accented UTF-8 text, so every table string goes through fromUtf8. Only the plain
// ASCII state codes and area codes use fromLatin1.
QString u(const char* t) { return QString::fromUtf8(t); }

// Postal codes are kept as integers, so a leading zero is dropped: 1000000 stands for 01000000.
// Entries of ruas that an initialiser leaves out are null pointers, and linhaCep stops counting a
// city's own streets at the first null.
struct Cidade {
    const char* nome;
    const char* uf;
    const char* ddd;
    int cepInicial;
    int cepFinal;
    int peso; // share of the postal codes
    const char* ruas[6]; // the city's own well-known streets
};

// Order matters. A city's index seeds every draw in linhaCep, and the first city takes the
// rounding remainder in repartoCeps. Inserting or reordering cities changes every generated street
// and address.
const Cidade kCidades[] = {
    {"São Paulo", "SP", "11", 1000000, 5999999, 30,
     {"Avenida|Paulista", "Rua|Augusta", "Rua|da Consolação", "Avenida|Brigadeiro Faria Lima", "Avenida|Rebouças", "Rua|Vergueiro"}},
    {"Campinas", "SP", "19", 13000000, 13139999, 6, {"Avenida|Norte-Sul", "Avenida|José de Souza Campos", "Rua|Barão de Jaguara"}},
    {"Santos", "SP", "13", 11000000, 11099999, 3, {"Avenida|Ana Costa", "Avenida|Conselheiro Nébias"}},
    {"Ribeirão Preto", "SP", "16", 14000000, 14114999, 3, {"Avenida|Presidente Vargas", "Rua|Álvares Cabral"}},
    {"Sorocaba", "SP", "15", 18000000, 18109999, 2, {"Avenida|Itavuvu"}},
    {"São José dos Campos", "SP", "12", 12200000, 12249999, 2, {"Avenida|São João", "Avenida|Andrômeda"}},
    {"Guarulhos", "SP", "11", 7000000, 7399999, 3, {"Avenida|Tiradentes", "Avenida|Monteiro Lobato"}},
    {"Rio de Janeiro", "RJ", "21", 20000000, 23799999, 14,
     {"Avenida|Atlântica", "Rua|Nossa Senhora de Copacabana", "Avenida|Rio Branco", "Avenida|das Américas", "Rua|Visconde de Pirajá"}},
    {"Niterói", "RJ", "21", 24000000, 24399999, 2, {"Rua|Moreira César", "Avenida|Amaral Peixoto"}},
    {"Belo Horizonte", "MG", "31", 30000000, 31999999, 8, {"Avenida|Afonso Pena", "Avenida|do Contorno", "Rua|da Bahia"}},
    {"Uberlândia", "MG", "34", 38400000, 38415999, 2, {"Avenida|Rondon Pacheco", "Avenida|João Naves de Ávila"}},
    {"Juiz de Fora", "MG", "32", 36000000, 36099999, 2, {"Avenida|Barão do Rio Branco", "Rua|Halfeld"}},
    {"Curitiba", "PR", "41", 80000000, 82999999, 6, {"Rua|das Flores", "Avenida|Sete de Setembro", "Rua|Padre Anchieta"}},
    {"Londrina", "PR", "43", 86000000, 86099999, 2, {"Avenida|Higienópolis", "Rua|Sergipe"}},
    {"Maringá", "PR", "44", 87000000, 87099999, 2, {"Avenida|Brasil", "Avenida|Colombo"}},
    {"Porto Alegre", "RS", "51", 90000000, 91999999, 6, {"Avenida|Ipiranga", "Avenida|Borges de Medeiros", "Rua|dos Andradas"}},
    {"Caxias do Sul", "RS", "54", 95000000, 95124999, 2, {"Rua|Sinimbu", "Avenida|Júlio de Castilhos"}},
    {"Florianópolis", "SC", "48", 88000000, 88099999, 2, {"Avenida|Beira-Mar Norte", "Rua|Felipe Schmidt"}},
    {"Joinville", "SC", "47", 89200000, 89239999, 2, {"Rua|do Príncipe", "Avenida|Getúlio Vargas"}},
    {"Salvador", "BA", "71", 40000000, 42499999, 5, {"Avenida|Sete de Setembro", "Avenida|Tancredo Neves", "Rua|Chile"}},
    {"Recife", "PE", "81", 50000000, 52999999, 4, {"Avenida|Boa Viagem", "Rua|da Aurora", "Avenida|Conde da Boa Vista"}},
    {"Fortaleza", "CE", "85", 60000000, 61599999, 4, {"Avenida|Beira Mar", "Avenida|Santos Dumont"}},
    {"Natal", "RN", "84", 59000000, 59099999, 1, {"Avenida|Engenheiro Roberto Freire"}},
    {"João Pessoa", "PB", "83", 58000000, 58099999, 1, {"Avenida|Epitácio Pessoa"}},
    {"Goiânia", "GO", "62", 74000000, 74899999, 3, {"Avenida|Anhanguera", "Avenida|T-63"}},
    {"Brasília", "DF", "61", 70000000, 72799999, 4, {"Eixo|Monumental", "Avenida|W3 Sul"}},
    {"Campo Grande", "MS", "67", 79000000, 79124999, 1, {"Avenida|Afonso Pena", "Rua|14 de Julho"}},
    {"Cuiabá", "MT", "65", 78000000, 78099999, 1, {"Avenida|do CPA", "Avenida|Getúlio Vargas"}},
    {"Vitória", "ES", "27", 29000000, 29099999, 2, {"Avenida|Nossa Senhora da Penha", "Avenida|Jerônimo Monteiro"}},
    {"Manaus", "AM", "92", 69000000, 69099999, 2, {"Avenida|Eduardo Ribeiro", "Avenida|Djalma Batista"}},
    {"Belém", "PA", "91", 66000000, 66999999, 2, {"Avenida|Presidente Vargas", "Avenida|Nazaré"}},
};
// Serves both as the directory size written by geraDemoCadastros and as the total endereco uses to
// choose rows. Partner addresses match directory rows only while both use this same number.
constexpr int kCepsDemo = 6000;

// The repeated entries weight the draw toward Rua and Avenida.
const char* const kTiposLogradouro[] = {"Rua", "Rua", "Rua", "Rua", "Avenida", "Avenida", "Travessa", "Alameda", "Praça"};
const char* const kNomesRua[] = {
    "XV de Novembro", "Sete de Setembro", "Tiradentes", "Dom Pedro II", "Marechal Deodoro", "Floriano Peixoto",
    "Getúlio Vargas", "Santos Dumont", "Duque de Caxias", "Barão do Rio Branco", "Rui Barbosa", "José Bonifácio",
    "Benjamin Constant", "Princesa Isabel", "Castro Alves", "Oswaldo Cruz", "Juscelino Kubitschek", "da Independência",
    "Brasil", "das Flores", "dos Andradas", "Voluntários da Pátria", "Treze de Maio", "Primeiro de Maio",
    "São Bento", "Santa Catarina", "Bahia", "Pernambuco", "Amazonas", "Paraná", "Goiás", "Minas Gerais",
    "das Palmeiras", "dos Ipês", "das Acácias", "dos Jacarandás", "Monteiro Lobato", "Machado de Assis",
    "Carlos Gomes", "Visconde de Mauá", "Anita Garibaldi", "Conselheiro Furtado", "Bento Gonçalves", "Almirante Barroso",
    "Cristóvão Colombo", "Pedro Álvares Cabral", "Vinte e Cinco de Março", "Nove de Julho",
};
const char* const kTitulos[] = {"Professor", "Doutor", "Padre", "Coronel", "Engenheiro", "Vereador", "Capitão", "Desembargador", "Maestro", "Prefeito"};
const char* const kPrenomes[] = {
    "José", "João", "Antônio", "Francisco", "Carlos", "Paulo", "Pedro", "Lucas", "Luiz", "Marcos", "Luís", "Gabriel",
    "Rafael", "Daniel", "Marcelo", "Bruno", "Eduardo", "Felipe", "Raimundo", "Rodrigo", "Maria", "Ana", "Francisca",
    "Antônia", "Adriana", "Juliana", "Márcia", "Fernanda", "Patrícia", "Aline", "Sandra", "Camila", "Amanda", "Bruna",
    "Jéssica", "Letícia", "Júlia", "Luciana", "Vanessa", "Mariana", "Sebastião", "Benedito", "Conceição", "Aparecida",
};
const char* const kSobrenomes[] = {
    "Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira", "Lima", "Gomes", "Costa",
    "Ribeiro", "Martins", "Carvalho", "Almeida", "Lopes", "Soares", "Fernandes", "Vieira", "Barbosa", "Rocha", "Dias",
    "Nascimento", "Andrade", "Moreira", "Nunes", "Marques", "Machado", "Mendes", "Freitas", "Cardoso", "Ramos",
    "Gonçalves", "Santana", "Teixeira", "Araújo", "Pinto", "Monteiro", "Moura", "Cavalcanti", "Campos", "Castro",
    "Correia", "Batista", "Conceição", "Brandão", "Assunção", "Magalhães", "Figueiredo", "Siqueira",
};
// "Centro" appears twice so that it comes up more often than the other districts.
const char* const kBairros[] = {
    "Centro", "Centro", "Jardim América", "Vila Nova", "Bela Vista", "Boa Vista", "São José", "Santo Antônio",
    "Jardim Europa", "Vila Industrial", "Distrito Industrial", "Jardim Paulista", "Vila Maria", "Santa Cecília",
    "Cidade Nova", "Jardim das Flores", "Parque Industrial", "Vila Operária", "Santa Mônica", "Alto da Boa Vista",
    "Jardim Primavera", "Nossa Senhora Aparecida", "São Cristóvão", "Vila Esperança", "Jardim Botânico", "Campo Belo",
    "Bom Retiro", "Liberdade", "Vila Mariana", "Jardim Tropical",
};

// One row of the CEP table. Its cep is the integer form, without a leading zero.
struct LinhaCep {
    int cep;
    QString tipo;
    QString nome;
    QString complemento;
    QString bairro;
};

// The postal codes each city gets out of `total`, by the cities' shares.
std::vector<int> repartoCeps(int total) {
    // The weights sum to 129 over the 31 cities.
    int soma = 0;
    for (const Cidade& c : kCidades)
        soma += c.peso;
    std::vector<int> n;
    int dados = 0;
    for (const Cidade& c : kCidades) {
        // Each share is rounded down. The long long product keeps total * peso from overflowing
        // for large totals. For 6000, São Paulo gets 6000*30/129 = 1395 and a weight-2 city gets
        // 93.
        n.push_back(int((long long)total * c.peso / soma));
        dados += n.back();
    }
    // The floored shares for 6000 add up to 5994, so the first city gets the 6 left over and ends
    // with 1401. With a total of 0, every city gets 0 rows.
    n[0] += total - dados;
    return n;
}

// Row k of the n rows of city i: a pure function, so that partners can live
// on streets of the directory without reading it back.
LinhaCep linhaCep(int i, int k, int n) {
    const Cidade& c = kCidades[i];
    // The seed depends only on the city and the row, so the same row always comes out the same.
    // This lets endereco rebuild a directory row instead of querying it.
    Sorteio s(std::uint64_t(i) * 1000003ULL + std::uint64_t(k) * 7919ULL + 17ULL);
    // Spreads the city's range evenly over its rows. São Paulo spans 5,000,000 codes over 1401
    // rows, so passo is 3568. Row k's code falls in [cepInicial + k*passo, cepInicial +
    // (k+1)*passo - 1], so codes rise with k. When there are more rows than codes, passo is 1 and
    // the codes run consecutively from cepInicial.
    const int passo = std::max(1, (c.cepFinal - c.cepInicial + 1) / std::max(1, n));
    LinhaCep l;
    l.cep = c.cepInicial + k * passo + (passo > 1 ? s.faixa(0, passo - 1) : 0);
    // Counts the city's own streets: at most six, ending at the first null entry.
    int proprias = 0;
    while (proprias < 6 && c.ruas[proprias])
        ++proprias;
    // A long street has a postal code per stretch.
    const int trecho = k % 3;
    // Three consecutive rows share one street, one row per stretch. Row 7 is street 2, stretch 1.
    // For São Paulo, rows 0 to 17 use its six own streets and row 18 is the first generated
    // street.
    const int rua = k / 3;
    if (rua < proprias) {
        const QStringList partes = u(c.ruas[rua]).split(QLatin1Char('|'));
        l.tipo = partes[0];
        l.nome = partes[1];
    } else {
        // This seed uses the city and the street but not the row. All three stretches of a
        // generated street therefore get the same type and name.
        Sorteio r(std::uint64_t(i) * 31ULL + std::uint64_t(rua) * 104729ULL);
        l.tipo = u(r.de(kTiposLogradouro));
        // Chooses one of three name shapes: a name from the table, a given name with a surname, or
        // a title before a given name and surname.
        const int forma = r.faixa(1, 10);
        if (forma <= 4)
            l.nome = u(r.de(kNomesRua));
        else if (forma <= 7)
            l.nome = u(r.de(kPrenomes)) + QLatin1Char(' ') + u(r.de(kSobrenomes));
        else
            l.nome = u(r.de(kTitulos)) + QLatin1Char(' ') + u(r.de(kPrenomes)) + QLatin1Char(' ') + u(r.de(kSobrenomes));
    }
    static const char* const trechos[] = {"- até 499 - lado ímpar", "- de 500 a 1498 - lado par", "- de 1500 ao fim"};
    // The stretch text is drawn from the row's own generator, so each stretch decides for itself
    // whether it carries one.
    if (s.chance(45))
        l.complemento = u(trechos[trecho]);
    // A street lies in one district, except now and then its last stretch.
    Sorteio b(std::uint64_t(i) * 131ULL + std::uint64_t(rua) * 7727ULL + (trecho == 2 && s.chance(30) ? 1ULL : 0ULL));
    l.bairro = u(b.de(kBairros));
    return l;
}

// n random decimal digits. Leading zeros are allowed.
QString digitos(Sorteio& s, int n) {
    QString t;
    for (int i = 0; i < n; ++i)
        t += QChar(u'0' + s.faixa(0, 9));
    return t;
}

// A mobile comes out as "(11) 97123-4567" and a landline as "(11) 3456-7890". Mobiles take a
// leading 9 and a first block of 6000–9999; landlines leave %2 empty and take 2000–5999.
QString telefone(Sorteio& s, const char* ddd, bool celular) {
    return QStringLiteral("(%1) %2%3-%4")
        .arg(QString::fromLatin1(ddd), celular ? QStringLiteral("9") : QString(),
             QString::number(celular ? s.faixa(6000, 9999) : s.faixa(2000, 5999)), QString::number(s.faixa(1000, 9999)));
}

// A given name with one surname, and sometimes a second surname.
QString nomePessoa(Sorteio& s) {
    QString nome = u(s.de(kPrenomes)) + QLatin1Char(' ') + u(s.de(kSobrenomes));
    if (s.chance(60))
        nome += QLatin1Char(' ') + u(s.de(kSobrenomes));
    return nome;
}

// Short names are kept in capitals, without accents, as the suite's other
// modules type them.
QString abreviado(const QString& t) {
    // Decomposition splits each accented letter into its base letter and a combining mark.
    // Dropping the non-spacing marks turns "São José" into "SAO JOSE".
    QString r = t.normalized(QString::NormalizationForm_D);
    QString sem;
    for (QChar c : r)
        if (c.category() != QChar::Mark_NonSpacing)
            sem += c;
    // Cut to 20 characters first, then trimmed, so a cut that lands after a space leaves no
    // trailing blank. The result can be shorter than 20.
    return sem.toUpper().left(20).trimmed();
}

// ddd points into the static city table, so it stays valid after the address is returned.
struct Endereco {
    QString rua, nro, complemento, bairro, cep, cidade, uf;
    const char* ddd;
};

Endereco endereco(Sorteio& s) {
    // Built once from kCepsDemo, so the rows chosen here are the same rows geraCeps writes for the
    // demo directory.
    static const std::vector<int> n = repartoCeps(kCepsDemo);
    // The city is drawn by index, not by peso, so small cities get partners as often as large
    // ones.
    const int i = s.faixa(0, int(std::size(kCidades)) - 1);
    // Picks one of the city's directory rows and rebuilds it through the pure linhaCep.
    const LinhaCep l = linhaCep(i, s.faixa(0, n[size_t(i)] - 1), n[size_t(i)]);
    Endereco e;
    // Shortens Avenida and Rua to "Av." and "R." and keeps other types whole, then cuts the street
    // to the 40-character column.
    const QString tipo = l.tipo == QLatin1String("Avenida") ? QStringLiteral("Av.") : l.tipo == QLatin1String("Rua") ? QStringLiteral("R.") : l.tipo;
    e.rua = (tipo + QLatin1Char(' ') + l.nome).left(40);
    e.nro = QString::number(s.faixa(1, 3999));
    static const char* const complementos[] = {"", "", "", "", "Sala 12", "Galpão 3", "Loja 2", "Bloco B", "Fundos", "Conj. 41"};
    e.complemento = u(s.de(complementos));
    e.bairro = l.bairro;
    e.cep = QString::number(l.cep); // stored without its leading zero, as the suite does
    e.cidade = u(kCidades[i].nome);
    e.uf = QString::fromLatin1(kCidades[i].uf);
    e.ddd = kCidades[i].ddd;
    return e;
}

// Eight random root digits and branch 0001, then the two check digits: 14 digits. The leading '0'
// pads it to the 15-character CGC column.
QString cnpj(Sorteio& s) {
    const QString doze = digitos(s, 8) + QStringLiteral("0001");
    return QLatin1Char('0') + doze + digitosCNPJ(doze);
}

// Nine random digits and their two check digits: 11 digits.
QString cpf(Sorteio& s) {
    const QString nove = digitos(s, 9);
    return nove + digitosCPF(nove);
}

// Twelve random digits in four dotted groups: 15 characters.
QString inscricao(Sorteio& s) { return digitos(s, 3) + QLatin1Char('.') + digitos(s, 3) + QLatin1Char('.') + digitos(s, 3) + QLatin1Char('.') + digitos(s, 3); }

// Each row pairs a full word for the company name with the short form used for the short name.
const char* const kComercios[][2] = {
    {"Supermercado", "SUPERM."}, {"Mercado", "MERC."}, {"Atacadista", "ATAC."}, {"Comercial", "COM."},
    {"Distribuidora", "DIST."}, {"Empório", "EMPORIO"}, {"Padaria e Confeitaria", "PADARIA"}, {"Restaurante", "REST."},
    {"Mercearia", "MERCEARIA"}, {"Armazém", "ARMAZEM"}, {"Hipermercado", "HIPER"}, {"Lanchonete", "LANCH."},
    {"Hotel", "HOTEL"}, {"Cantina", "CANTINA"}, {"Açougue e Mercearia", "ACOUGUE"},
};
const char* const kFantasias[] = {
    "Bom Preço", "Boa Vista", "Santa Luzia", "São Jorge", "Estrela", "Primavera", "Progresso", "União", "Nova Era",
    "Aurora", "Central", "Popular", "Real", "Paraíso", "Ideal", "Bandeirante", "Sol Nascente", "Dois Irmãos",
    "Três Marias", "Vitória", "Esperança", "Bela Vista", "Novo Horizonte", "Santo Expedito", "Pioneiro",
};
const char* const kSufixos[] = {"Ltda.", "Ltda.", "Ltda.", "Ltda. ME", "S.A.", "Eireli", "EPP"};

// Fixed names for the first twenty carriers. transportadora uses row n only while n is below the
// row count.
const char* const kTransportadoras[][2] = {
    {"Transportadora Rápido Sul Ltda.", "RAPIDO SUL"},
    {"Expresso Araçatuba Transportes Ltda.", "EXP ARACATUBA"},
    {"TransLog Cargas e Encomendas Ltda.", "TRANSLOG"},
    {"Rodoviário Bandeirantes S.A.", "ROD BANDEIRANTES"},
    {"Transportes Serra Gaúcha Ltda.", "SERRA GAUCHA"},
    {"Veloz Logística e Transportes Ltda.", "VELOZ LOG"},
    {"Transportadora Mineira de Cargas Ltda.", "MINEIRA CARGAS"},
    {"Expresso Nordeste Encomendas Ltda.", "EXP NORDESTE"},
    {"Translitoral Transportes Eireli", "TRANSLITORAL"},
    {"Transportes Irmãos Borges Ltda.", "IRMAOS BORGES"},
    {"Cargas Paraná Express Ltda.", "PARANA EXPRESS"},
    {"Transportadora Vale do Paraíba Ltda.", "VALE PARAIBA"},
    {"Transcentro Logística Ltda.", "TRANSCENTRO"},
    {"Rota Oeste Transportes Ltda.", "ROTA OESTE"},
    {"Expresso Capixaba Ltda.", "EXP CAPIXABA"},
    {"Transportes Águia Dourada Ltda.", "AGUIA DOURADA"},
    {"Logística Três Fronteiras Ltda.", "TRES FRONTEIRAS"},
    {"Transportadora Pantanal Cargas Ltda.", "PANTANAL CARGAS"},
    {"Entrega Certa Transportes Ltda. ME", "ENTREGA CERTA"},
    {"Trans-Amazônia Logística S.A.", "TRANS AMAZONIA"},
};
const char* const kIndustrias[][2] = {
    {"Laticínios", "LATIC."}, {"Frigorífico", "FRIG."}, {"Moinho de Trigo", "MOINHO"}, {"Indústria de Massas", "MASSAS"},
    {"Torrefação de Café", "CAFE"}, {"Conservas", "CONSERVAS"}, {"Indústria de Biscoitos", "BISC."}, {"Granja", "GRANJA"},
    {"Cooperativa Agroindustrial", "COOP."}, {"Embalagens", "EMBAL."}, {"Óleos Vegetais", "OLEOS"}, {"Doces e Geleias", "DOCES"},
};

// cgcCpf is "F" with only cpf filled for a person, and "J" with only cgc filled for a company.
struct Parceiro {
    QString razao, abreviado, cgc, cpf, cgcCpf;
};

Parceiro cliente(Sorteio& s) {
    Parceiro p;
    // A person customer: name, short name from the first and last words, and a CPF.
    if (s.chance(22)) {
        const QString nome = nomePessoa(s);
        p.razao = nome;
        const QStringList partes = nome.split(QLatin1Char(' '));
        p.abreviado = abreviado(partes.first() + QLatin1Char(' ') + partes.last());
        p.cpf = cpf(s);
        p.cgcCpf = QStringLiteral("F");
        return p;
    }
    const auto& comercio = s.de(kComercios);
    const QString fantasia = s.chance(55) ? u(s.de(kSobrenomes)) : u(s.de(kFantasias));
    // Cut to 55 characters to fit the company-name column.
    p.razao = (u(comercio[0]) + QLatin1Char(' ') + fantasia + QLatin1Char(' ') + u(s.de(kSufixos))).left(55);
    p.abreviado = abreviado(u(comercio[1]) + QLatin1Char(' ') + fantasia);
    p.cgc = cnpj(s);
    p.cgcCpf = QStringLiteral("J");
    return p;
}

// n is zero-based. The i-th carrier code passes i - 1.
Parceiro transportadora(Sorteio& s, int n) {
    Parceiro p;
    // The fixed carriers still draw a CNPJ from s below, so the draw sequence does not depend on
    // which branch was taken.
    if (n < int(std::size(kTransportadoras))) {
        p.razao = u(kTransportadoras[n][0]);
        p.abreviado = u(kTransportadoras[n][1]);
    } else {
        const QString nome = s.chance(50) ? u(s.de(kSobrenomes)) : u(s.de(kFantasias));
        static const char* const formas[] = {"Transportes", "Transportadora", "Expresso", "Logística", "Cargas"};
        const QString forma = u(s.de(formas));
        p.razao = (forma + QLatin1Char(' ') + nome + QLatin1Char(' ') + u(s.de(kSufixos))).left(55);
        // The first five letters of the form go into the short name. "Logística" becomes "LOGIS"
        // once abreviado strips the accent.
        p.abreviado = abreviado(forma.left(5) + QLatin1Char(' ') + nome);
    }
    p.cgc = cnpj(s);
    p.cgcCpf = QStringLiteral("J");
    return p;
}

Parceiro fornecedor(Sorteio& s) {
    Parceiro p;
    const auto& ramo = s.de(kIndustrias);
    const QString nome = s.chance(60) ? u(s.de(kSobrenomes)) : u(s.de(kFantasias));
    p.razao = (u(ramo[0]) + QLatin1Char(' ') + nome + QLatin1Char(' ') + u(s.de(kSufixos))).left(55);
    p.abreviado = abreviado(u(ramo[1]) + QLatin1Char(' ') + nome);
    p.cgc = cnpj(s);
    p.cgcCpf = QStringLiteral("J");
    return p;
}

Parceiro representante(Sorteio& s) {
    Parceiro p;
    const QString nome = nomePessoa(s);
    const QStringList partes = nome.split(QLatin1Char(' '));
    p.razao = (nome + QStringLiteral(" Representações Comerciais Ltda.")).left(55);
    p.abreviado = abreviado(QStringLiteral("REPR ") + partes.last());
    p.cgc = cnpj(s);
    p.cgcCpf = QStringLiteral("J");
    return p;
}

// The draws from s run in a fixed order: address, status, contact, phones, fax, inscription, then
// extra addresses. Reordering any of them changes this partner and every partner generated after
// it.
void insereParceiro(Insercao& emp, Insercao& endr, Sorteio& s, const QString& tipo, int codigo, const Parceiro& p) {
    const Endereco e = endereco(s);
    // Mostly active; a few inactive or blocked, and one status the status
    // table does not know.
    QString status = QStringLiteral("01");
    // 1–7 gives "02" and 8–10 gives "03". Any other value keeps "01".
    const int sorte = s.faixa(1, 100);
    if (sorte <= 7)
        status = QStringLiteral("02");
    else if (sorte <= 10)
        status = QStringLiteral("03");
    // The status is overwritten only after the draw, so the forced value does not shift the draws
    // for later partners.
    if (codigo == 13 && tipo == QLatin1String("C"))
        status = QStringLiteral("99");
    // Zero-padded to five digits: 13 becomes "00013".
    const QString cod = QStringLiteral("%1").arg(codigo, 5, 10, QLatin1Char('0'));
    // The values follow the column order of the emp insertion. A person has no CGC, so it gets
    // "ISENTO" as its state inscription, and the fax is filled only when its chance hits.
    emp.linha({lit(tipo, 1), lit(cod, 5), lit(p.abreviado, 20), lit(p.razao, 55), lit(status, 2), lit(nomePessoa(s), 30),
               lit(telefone(s, e.ddd, false), 15), lit(telefone(s, e.ddd, true), 15),
               lit(s.chance(40) ? telefone(s, e.ddd, false) : QString(), 15), lit(p.cgc, 15), lit(p.cpf, 11), lit(p.cgcCpf, 1),
               lit(p.cgc.isEmpty() ? QStringLiteral("ISENTO") : inscricao(s), 18), lit(e.rua, 40), lit(e.nro, 6),
               lit(e.complemento, 20), lit(e.bairro, 30), lit(e.cep, 8), lit(e.cidade, 30), lit(e.uf, 2)});
    // Customers with a second place of delivery (a warehouse, a branch).
    if (tipo == QLatin1String("C") && s.chance(20)) {
        // One or two extra addresses, numbered "01" and "02".
        const int enderecos = s.chance(30) ? 2 : 1;
        for (int n = 1; n <= enderecos; ++n) {
            const Endereco d = endereco(s);
            QString cgc = p.cgc;
            if (!cgc.isEmpty()) {
                // A company's extra address gets a branch CNPJ. It keeps the root, skipping the
                // pad '0', takes branch 0002 or 0003, and gets fresh check digits. Root 12345678
                // with n = 1 gives "123456780002" plus its digits. A person keeps an empty CGC and
                // its CPF.
                const QString doze = cgc.mid(1, 8) + QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
                cgc = QLatin1Char('0') + doze + digitosCNPJ(doze);
            }
            // The values follow the column order of the endr insertion.
            endr.linha({lit(tipo, 1), lit(cod, 5), lit(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), 2), lit(cgc, 15),
                        lit(p.cpf, 11), lit(p.cgcCpf, 1), lit(d.rua, 40), lit(d.nro, 6), lit(d.complemento, 20), lit(d.bairro, 30),
                        lit(d.cep, 8), lit(d.cidade, 30), lit(d.uf, 2)});
        }
    }
}

// These INSERTs give no column list, so they rely on each table's column order. Each value's width
// matches its column.
void geraFixos(plat::Database& b) {
    // Partner statuses.
    const char* const status[][3] = {{"01", "ATIVA", "N"}, {"02", "INATIVA", "S"}, {"03", "BLOQUEADA POR CRÉDITO", "N"}, {"04", "ENCERRADA", "S"}};
    for (const auto& st : status)
        b.execute(QStringLiteral("INSERT INTO GRLASTEM VALUES (%1, %2, %3)").arg(lit(u(st[0]), 2), lit(u(st[1]), 40), lit(u(st[2]), 1)));

    // Code, short name within 15 characters, full name.
    const char* const estados[][3] = {
        {"AC", "Acre", "Acre"}, {"AL", "Alagoas", "Alagoas"}, {"AP", "Amapá", "Amapá"}, {"AM", "Amazonas", "Amazonas"},
        {"BA", "Bahia", "Bahia"}, {"CE", "Ceará", "Ceará"}, {"DF", "Distr. Federal", "Distrito Federal"},
        {"ES", "Esp. Santo", "Espírito Santo"}, {"GO", "Goiás", "Goiás"}, {"MA", "Maranhão", "Maranhão"},
        {"MT", "Mato Grosso", "Mato Grosso"}, {"MS", "M. G. do Sul", "Mato Grosso do Sul"}, {"MG", "Minas Gerais", "Minas Gerais"},
        {"PA", "Pará", "Pará"}, {"PB", "Paraíba", "Paraíba"}, {"PR", "Paraná", "Paraná"}, {"PE", "Pernambuco", "Pernambuco"},
        {"PI", "Piauí", "Piauí"}, {"RJ", "R. de Janeiro", "Rio de Janeiro"}, {"RN", "R. G. do Norte", "Rio Grande do Norte"},
        {"RS", "R. G. do Sul", "Rio Grande do Sul"}, {"RO", "Rondônia", "Rondônia"}, {"RR", "Roraima", "Roraima"},
        {"SC", "Sta. Catarina", "Santa Catarina"}, {"SP", "São Paulo", "São Paulo"}, {"SE", "Sergipe", "Sergipe"},
        {"TO", "Tocantins", "Tocantins"},
    };
    for (const auto& e : estados)
        b.execute(QStringLiteral("INSERT INTO GRLAUFED VALUES (%1, %2, %3)").arg(lit(u(e[0]), 2), lit(u(e[1]), 15), lit(u(e[2]), 40)));

    // Companies and units; each unit is also a partner of type "O" whose CNPJ
    // is the unit's.
    struct Unidade {
        const char* empresa;
        const char* unidade;
        const char* nome;
        const char* abrev;
        const char* codigo;
        const char* cnpjRaiz;
        const char* filial;
        const char* rua;
        const char* bairro;
        const char* cep;
        const char* cidade;
        const char* uf;
    };
    // Both units of company 01 share a CNPJ root, with branches 0001 and 0002. Company 02 has its
    // own root. The five-digit codes are the units' partner codes of type "O".
    const Unidade unidades[] = {
        {"01", "MATRIZ", "Distribuidora Paulista de Alimentos Ltda.", "DIST PAULISTA", "90001", "43512876", "0001",
         "Av. Marquês de São Vicente", "Barra Funda", "1139000", "São Paulo", "SP"},
        {"01", "CDCAMPIN", "Distribuidora Paulista de Alimentos Ltda.", "DIST PAULISTA", "90002", "43512876", "0002",
         "Rod. Anhanguera, km 104", "Jardim Nova Mercedes", "13052000", "Campinas", "SP"},
        {"02", "CURITIBA", "Paulista Alimentos do Paraná Ltda.", "PAULISTA PR", "90003", "51877093", "0001",
         "R. João Bettega", "Portão", "81070000", "Curitiba", "PR"},
    };
    for (const Unidade& un : unidades) {
        // Links each unit to its type "O" partner code.
        b.execute(QStringLiteral("INSERT INTO VIEWEMPUNIDS VALUES (%1, %2, %3, %4, 'O', %5)")
                      .arg(lit(u(un.empresa), 2), lit(u(un.unidade), 8), lit(u(un.nome), 55), lit(u(un.abrev), 20), lit(u(un.codigo), 5)));
        // Root plus branch gives the twelve digits. The CNPJ is then built the same way cnpj()
        // builds one: '0', the twelve digits and the check digits.
        const QString doze = QString::fromLatin1(un.cnpjRaiz) + QString::fromLatin1(un.filial);
        // Every unit gets status '01', number 1200 and the same state inscription. The second arg
        // call fills %10 to %13, the lowest markers left after the first call.
        b.execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
                                 "AEMPR_CGC, AEMPR_CPF, AEMPR_CGC_CPF, AEMPR_INSC_EST, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, "
                                 "AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO) VALUES ('O', %1, %2, %3, '01', %4, %5, 'J', "
                                 "%6, %7, %8, %9, %10, %11, %12, %13)")
                      .arg(lit(u(un.codigo), 5), lit(abreviado(u(un.abrev) + QLatin1Char(' ') + u(un.unidade)), 20), lit(u(un.nome), 55),
                           lit(QLatin1Char('0') + doze + digitosCNPJ(doze), 15), lit(QString(), 11), lit(QStringLiteral("110.482.337.115"), 18),
                           lit(u(un.rua), 40), lit(QStringLiteral("1200"), 6), lit(QString(), 20))
                      .arg(lit(u(un.bairro), 30), lit(u(un.cep), 8), lit(u(un.cidade), 30), lit(u(un.uf), 2)));
    }

    const char* const rotas[][3] = {
        {"SPCAP-N", "São Paulo Capital - Zona Norte", "SP CAP NORTE"},
        {"SPCAP-S", "São Paulo Capital - Zona Sul", "SP CAP SUL"},
        {"SPCAP-L", "São Paulo Capital - Zona Leste", "SP CAP LESTE"},
        {"SPCAP-O", "São Paulo Capital - Zona Oeste e Centro", "SP CAP OESTE"},
        {"SPGRANDE", "Grande São Paulo e ABC", "GRANDE SP"},
        {"SPINT-CAMP", "Interior SP - Campinas e Jundiaí", "INT CAMPINAS"},
        {"SPINT-RP", "Interior SP - Ribeirão Preto e Franca", "INT RIB PRETO"},
        {"SPLITORAL", "Baixada Santista e Litoral Norte", "LITORAL SP"},
        {"RJ", "Rio de Janeiro e Niterói", "RIO"},
        {"MG", "Minas Gerais - Belo Horizonte e Triângulo", "MINAS"},
        {"SUL", "Paraná, Santa Catarina e Rio Grande do Sul", "SUL"},
        {"NORDESTE", "Nordeste - capitais", "NORDESTE"},
        {"CENTROESTE", "Centro-Oeste e Distrito Federal", "CENTRO-OESTE"},
        {"NORTE", "Norte - Manaus e Belém", "NORTE"},
    };
    for (const auto& r : rotas)
        b.execute(QStringLiteral("INSERT INTO GRLAROTA VALUES (%1, %2, %3)").arg(lit(u(r[0]), 10), lit(u(r[1]), 80), lit(u(r[2]), 20)));

    // Stock locations of the main unit: aisles A to D, three levels; the
    // dispatch area and quarantine.
    for (char rua = 'A'; rua <= 'D'; ++rua)
        for (int predio = 1; predio <= 4; ++predio)
            for (int nivel = 1; nivel <= 3; ++nivel)
                b.execute(QStringLiteral("INSERT INTO GRLALOCA VALUES ('01', %1, %2, %3, 'N', 'A', 'S')")
                              .arg(lit(QStringLiteral("MATRIZ"), 8),
                                   lit(QStringLiteral("%1-%2-%3").arg(QLatin1Char(rua)).arg(predio, 2, 10, QLatin1Char('0')).arg(nivel, 2, 10, QLatin1Char('0')), 10),
                                   lit(QStringLiteral("Rua %1, Prédio %2, Nível %3").arg(QLatin1Char(rua)).arg(predio, 2, 10, QLatin1Char('0')).arg(nivel, 2, 10, QLatin1Char('0')), 80)));
    // Differs from the rack locations only in its last flag, 'N'.
    b.execute(QStringLiteral("INSERT INTO GRLALOCA VALUES ('01', %1, %2, %3, 'N', 'A', 'N')")
                  .arg(lit(QStringLiteral("MATRIZ"), 8), lit(QStringLiteral("EXPEDICAO"), 10), lit(u("Doca de expedição"), 80)));
    // Differs from the rack locations in its first flag, 'S'.
    b.execute(QStringLiteral("INSERT INTO GRLALOCA VALUES ('01', %1, %2, %3, 'S', 'A', 'S')")
                  .arg(lit(QStringLiteral("MATRIZ"), 8), lit(QStringLiteral("QUARENT"), 10), lit(u("Quarentena - avarias e devoluções"), 80)));
    // Six pallet racks, P-01 to P-06, at the Campinas unit.
    for (int i = 1; i <= 6; ++i)
        b.execute(QStringLiteral("INSERT INTO GRLALOCA VALUES ('01', %1, %2, %3, 'N', 'A', 'S')")
                      .arg(lit(QStringLiteral("CDCAMPIN"), 8), lit(QStringLiteral("P-%1").arg(i, 2, 10, QLatin1Char('0')), 10),
                           lit(QStringLiteral("Porta-paletes %1").arg(i, 2, 10, QLatin1Char('0')), 80)));

    // Units of measure in the generic code table.
    const char* const medidas[][3] = {{"UN", "Unidade", "UN"}, {"CX", "Caixa", "CX"}, {"FD", "Fardo", "FD"},
                                      {"KG", "Quilograma", "KG"}, {"PCT", "Pacote", "PCT"}, {"DZ", "Dúzia", "DZ"}};
    for (const auto& m : medidas)
        b.execute(QStringLiteral("INSERT INTO GRLATABS VALUES ('UNMD', %1, %2, %3)").arg(lit(u(m[0]), 15), lit(u(m[1])), lit(u(m[2]))));

    // Currencies: the real, and two with a rate on every working day.
    const char* const moedas[][2] = {{"R$", "Real"}, {"US$", "Dólar dos Estados Unidos"}, {"EUR", "Euro"}};
    for (const auto& m : moedas)
        b.execute(QStringLiteral("INSERT INTO GRLAMOED VALUES (%1, %2)").arg(lit(u(m[0]), 5), lit(u(m[1]), 40)));
    // Has its own fixed seed, so the rates do not depend on how many partners are generated.
    Sorteio s(20240102);
    Insercao cotacoes(b, QStringLiteral("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA)"));
    double dolar = 4.8921, euro = 5.3712;
    // Runs up to today, so the number of rate rows depends on the day the demo is built. Weekends
    // are skipped, holidays are not.
    for (QDate d(2024, 1, 2); d <= QDate::currentDate(); d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        // A daily move between -0.80% and +0.82%, held within set limits. A draw of 50 takes
        // 4.8921 to 4.9166. The wider upper bound gives a slight upward drift.
        dolar = std::max(4.5, std::min(6.4, dolar * (1.0 + (s.faixa(-80, 82) / 10000.0))));
        euro = std::max(5.0, std::min(6.9, euro * (1.0 + (s.faixa(-80, 82) / 10000.0))));
        const QString dia = d.toString(QStringLiteral("yyyyMMdd"));
        // The rate is written unquoted as a number with four decimals.
        cotacoes.linha({lit(QStringLiteral("US$"), 5), lit(dia, 8), QString::number(dolar, 'f', 4)});
        cotacoes.linha({lit(QStringLiteral("EUR"), 5), lit(dia, 8), QString::number(euro, 'f', 4)});
    }
    cotacoes.descarrega();

    b.execute(QStringLiteral("INSERT INTO PARAMVQIMP VALUES (%1)").arg(lit(QStringLiteral("/srv/expedicao/impressao"), 80)));
    b.execute(QStringLiteral("INSERT INTO PARAMVQIMPEMAIL VALUES (%1, %2)")
                  .arg(lit(QStringLiteral("/srv/expedicao/email"), 80), lit(QStringLiteral("/srv/expedicao/anexos"), 80)));
}

} // namespace

// Precondition: exactly twelve digits, since each weight table is indexed by position. Each digit
// is the weighted sum mod 11, with a remainder below 2 giving 0 and otherwise 11 - r. The second
// digit weighs the first as well. For "112223330001" the sum is 102, so r = 3 and d1 = 8. Then the
// sum is 120, so r = 10 and d2 = 1, giving "81".
QString digitosCNPJ(const QString& doze) {
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const auto digito = [](const QString& t, const int* pesos) {
        int soma = 0;
        for (int i = 0; i < t.size(); ++i)
            soma += t[i].digitValue() * pesos[i];
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    const int d1 = digito(doze, p1);
    const int d2 = digito(doze + QString::number(d1), p2);
    return QString::number(d1) + QString::number(d2);
}

// Weights run from length+1 down to 2, so the same lambda serves both passes. A result of 10
// becomes 0. For "111444777" the sum is 162 and 1620 % 11 = 3. The next sum is 204 and 2040 % 11 =
// 5, giving "35".
QString digitosCPF(const QString& nove) {
    const auto digito = [](const QString& t) {
        int soma = 0;
        const int n = int(t.size());
        for (int i = 0; i < n; ++i)
            soma += t[i].digitValue() * (n + 1 - i);
        const int r = soma * 10 % 11;
        return r == 10 ? 0 : r;
    };
    const int d1 = digito(nove);
    const int d2 = digito(nove + QString::number(d1));
    return QString::number(d1) + QString::number(d2);
}

// All four partner types share one generator, in the order customers, carriers, suppliers,
// representatives. Changing how many customers are generated changes every later partner. Codes
// restart at 1 within each type.
void geraParceiros(plat::Database& b, const EscalaParceiros& escala) {
    Sorteio s(19650415);
    // The column list matches the twenty values insereParceiro writes.
    Insercao emp(b, QStringLiteral(
                        "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
                        "AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, AEMPR_CPF, AEMPR_CGC_CPF, "
                        "AEMPR_INSC_EST, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO)"));
    Insercao endr(b, QStringLiteral("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CGC, AENDR_CPF, "
                                    "AENDR_CGC_CPF, AENDR_RUA_AV, AENDR_NRO, AENDR_COMPL, AENDR_BAIRRO_DIST, AENDR_CEP, "
                                    "AENDR_CIDADE, AENDR_ESTADO)"));
    for (int i = 1; i <= escala.clientes; ++i)
        insereParceiro(emp, endr, s, QStringLiteral("C"), i, cliente(s));
    for (int i = 1; i <= escala.transportadoras; ++i)
        insereParceiro(emp, endr, s, QStringLiteral("T"), i, transportadora(s, i - 1));
    for (int i = 1; i <= escala.fornecedores; ++i)
        insereParceiro(emp, endr, s, QStringLiteral("F"), i, fornecedor(s));
    for (int i = 1; i <= escala.representantes; ++i)
        insereParceiro(emp, endr, s, QStringLiteral("R"), i, representante(s));
}

void geraCeps(plat::Database& b, int quantidade) {
    // Uses the same shares as endereco only when quantidade equals kCepsDemo. With a small total,
    // some cities get no rows and the inner loop skips them.
    const std::vector<int> n = repartoCeps(quantidade);
    Insercao ins(b, QStringLiteral("INSERT INTO CEP (CEP, Endereco, TipoLogr, Complemento, Bairro, Cidade, UF)"));
    for (int i = 0; i < int(std::size(kCidades)); ++i) {
        for (int k = 0; k < n[size_t(i)]; ++k) {
            const LinhaCep l = linhaCep(i, k, n[size_t(i)]);
            // Codes rise within each city because rows go in k order. The code is written
            // unquoted, as a number.
            ins.linha({QString::number(l.cep), lit(l.nome, 80), lit(l.tipo, 20), lit(l.complemento, 60), lit(l.bairro, 55),
                       lit(u(kCidades[i].nome), 55), lit(QString::fromLatin1(kCidades[i].uf), 2)});
        }
    }
}

// Builds the demo's master data in order: fixed tables, then partners at the default scale, then
// the directory that the partners' addresses are drawn from.
void geraDemoCadastros(plat::Database& b) {
    geraFixos(b);
    geraParceiros(b, EscalaParceiros{});
    geraCeps(b, kCepsDemo);
}

} // namespace db
