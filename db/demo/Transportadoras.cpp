// What the first carriers serve: delivery routes, each with its route's
// description as the observation, ranges of postal codes (some beginning
// with 0), origin and destination pairs and volume, weight and value limits;
// one carrier kept inactive so that its warning shows. Also the
// municipalities, short descriptions padded to 30 as the carrier tables keep
// them, some beginning with an accented letter.

#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDate>
#include <QStringList>

namespace db {

// Fills the carrier demo tables in a fixed order: the status update, routes, postal-code ranges,
// municipalities, origin and destination pairs and limits. Every stamp comes from `dia`, so the
// rows always sit a set number of days before the day the demo is built.
void geraDemoTransportadoras(plat::Database& b) {
    const QDate hoje = QDate::currentDate();
    // Quoted SQL timestamp at midnight, `atras` days before today, in the form 'yyyy-MM-dd
    // 00:00:00'; `dia(0)` is today's date.
    const auto dia = [&](int atras) {
        return QLatin1Char('\'') + hoje.addDays(-atras).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00'");
    };
    // Only the row of type 'T' and code 00006 gets status '02'; if that carrier is missing,
    // nothing changes and nothing fails.
    b.execute(QStringLiteral("UPDATE SUPAEMPR SET AEMPR_STATUS = '02' WHERE AEMPR_TIPO = 'T' AND AEMPR_CODIGO = '00006'"));

    // One route served by one carrier: `atras` is how many days back its stamp is dated, and
    // `usuario` is the user recorded with it.
    struct Rota {
        const char* transp;
        const char* rota;
        int atras;
        const char* usuario;
    };
    // SPGRANDE appears twice: once for carrier 00001, 12 days back, and once for 00006, 300 days
    // back.
    const Rota rotas[] = {
        {"00001", "SPCAP-N", 40, "ADMIN"},    {"00001", "SPCAP-S", 40, "ADMIN"},     {"00001", "SPCAP-L", 38, "ADMIN"},
        {"00001", "SPCAP-O", 38, "ADMIN"},    {"00001", "SPGRANDE", 12, "SUPERVISOR"}, {"00002", "SPINT-CAMP", 90, "ADMIN"},
        {"00002", "SPINT-RP", 90, "ADMIN"},   {"00002", "SPLITORAL", 7, "SUPERVISOR"}, {"00003", "RJ", 150, "ADMIN"},
        {"00003", "MG", 150, "ADMIN"},        {"00004", "SUL", 20, "SUPERVISOR"},    {"00005", "NORDESTE", 65, "ADMIN"},
        {"00005", "NORTE", 65, "ADMIN"},      {"00005", "CENTROESTE", 2, "SUPERVISOR"}, {"00006", "SPGRANDE", 300, "ADMIN"},
    };
    // The description is copied from GRLAROTA by an INSERT ... SELECT. A route code absent from
    // GRLAROTA inserts no row and raises no error.
    for (const Rota& r : rotas)
        b.execute(QStringLiteral("INSERT INTO TranspRotaVQ SELECT 'T', %1, AROTA_CODIGO, AROTA_DESCRICAO, %2, %3 FROM GRLAROTA "
                                 " WHERE AROTA_CODIGO = %4")
                      .arg(literalDemo(QString::fromLatin1(r.transp), 5), literalDemo(QString::fromLatin1(r.usuario), 15),
                           dia(r.atras), literalDemo(QString::fromLatin1(r.rota), 10)));

    // Postal codes: the capital's low codes to carrier 1, Campinas to 2, a
    // few of Rio to 3, each with its address as a range screen writes it.
    struct Faixa {
        const char* transp;
        // Inclusive bounds held as integers, so a code that begins with 0 loses that digit.
        // 1000000 stands for 01000000.
        int de, ate, atras;
    };
    // Each range is tested numerically against the CEP column, so 5999999 covers every capital
    // code up to 05999999.
    const Faixa faixas[] = {{"00001", 1000000, 5999999, 30}, {"00002", 13000000, 13139999, 10}, {"00003", 20000000, 20099999, 4}};
    // Only codes divisible by 7 are kept. In the first range, 1000000 is skipped and 1000006 is
    // the first row. The SQL "% 7" is left alone by QString::arg because a space separates the
    // sign from the digit. The first arg call fills %1 and %2, and the next two fill %3 and %4 in
    // turn. The address is cut to 80 characters by SUBSTR.
    for (const Faixa& f : faixas)
        b.execute(QStringLiteral("INSERT INTO TranspCEPVQ SELECT 'T', %1, CEP, "
                                 "SUBSTR(TRIM(Endereco) || ' ' || TRIM(Bairro) || ' ' || TRIM(Cidade) || ' ' || UF, 1, 80), "
                                 "'ADMIN', %2 FROM CEP WHERE CEP BETWEEN %3 AND %4 AND CEP % 7 = 0")
                      .arg(literalDemo(QString::fromLatin1(f.transp), 5), dia(f.atras))
                      .arg(f.de)
                      .arg(f.ate));

    // Municipalities by state.
    const char* const municipios[][2] = {
        {"SP", "Águas de Lindóia|Águas de São Pedro|Álvares Machado|Americana|Araçatuba|Araraquara|Assis|Atibaia|Barretos|Bauru|"
               "Bebedouro|Botucatu|Bragança Paulista|Campinas|Caraguatatuba|Catanduva|Cotia|Cubatão|Diadema|Franca|Guarujá|"
               "Guarulhos|Hortolândia|Indaiatuba|Itapetininga|Itu|Jacareí|Jaú|Jundiaí|Limeira|Lins|Marília|Mogi das Cruzes|"
               "Mogi Guaçu|Osasco|Ourinhos|Piracicaba|Praia Grande|Presidente Prudente|Ribeirão Preto|Rio Claro|Santo André|"
               "Santos|São Bernardo do Campo|São Caetano do Sul|São Carlos|São José do Rio Preto|São José dos Campos|São Paulo|"
               "São Vicente|Sorocaba|Sumaré|Suzano|Taubaté|Ubatuba|Valinhos|Votuporanga"},
        {"RJ", "Angra dos Reis|Araruama|Barra Mansa|Cabo Frio|Campos dos Goytacazes|Duque de Caxias|Itaboraí|Macaé|Magé|"
               "Maricá|Niterói|Nova Friburgo|Nova Iguaçu|Petrópolis|Resende|Rio das Ostras|Rio de Janeiro|São Gonçalo|"
               "São João de Meriti|Teresópolis|Volta Redonda"},
        {"MG", "Araguari|Barbacena|Belo Horizonte|Betim|Contagem|Divinópolis|Governador Valadares|Ibirité|Ipatinga|Itabira|"
               "Juiz de Fora|Montes Claros|Patos de Minas|Poços de Caldas|Pouso Alegre|Sete Lagoas|Teófilo Otoni|Uberaba|"
               "Uberlândia|Varginha"},
        {"PR", "Apucarana|Arapongas|Cascavel|Colombo|Curitiba|Foz do Iguaçu|Guarapuava|Londrina|Maringá|Paranaguá|Ponta Grossa|"
               "São José dos Pinhais|Toledo|Umuarama"},
        {"SC", "Balneário Camboriú|Blumenau|Brusque|Chapecó|Criciúma|Florianópolis|Itajaí|Jaraguá do Sul|Joinville|Lages|"
               "Palhoça|São José"},
        {"RS", "Alvorada|Bagé|Bento Gonçalves|Canoas|Caxias do Sul|Erechim|Gravataí|Novo Hamburgo|Passo Fundo|Pelotas|"
               "Porto Alegre|Santa Cruz do Sul|Santa Maria|São Leopoldo|Uruguaiana|Viamão"},
        {"BA", "Alagoinhas|Barreiras|Camaçari|Feira de Santana|Ilhéus|Itabuna|Jequié|Juazeiro|Lauro de Freitas|Salvador|"
               "Teixeira de Freitas|Vitória da Conquista|Érico Cardoso"},
        {"PE", "Caruaru|Garanhuns|Jaboatão dos Guararapes|Olinda|Paulista|Petrolina|Recife|Vitória de Santo Antão"},
        {"CE", "Caucaia|Crato|Fortaleza|Juazeiro do Norte|Maracanaú|Sobral"},
        {"GO", "Água Limpa|Anápolis|Aparecida de Goiânia|Goiânia|Itumbiara|Luziânia|Rio Verde"},
        {"MT", "Água Boa|Cuiabá|Rondonópolis|Sinop|Várzea Grande"},
        {"MS", "Campo Grande|Corumbá|Dourados|Três Lagoas"},
        {"DF", "Brasília"},
        {"ES", "Cachoeiro de Itapemirim|Cariacica|Linhares|Serra|Vila Velha|Vitória"},
        {"PA", "Ananindeua|Belém|Marabá|Óbidos|Santarém"},
        {"AM", "Itacoatiara|Manacapuru|Manaus|Parintins"},
    };
    // Names are split on '|' and read as UTF-8 so the accents survive. The upper-cased name, cut
    // to 30, keeps its accents: "Águas de Lindóia" becomes "ÁGUAS DE LINDÓIA". The full name goes
    // in up to 60. A name such as "São José" may repeat across states, because the state column
    // tells them apart.
    for (const auto& m : municipios)
        for (const QString& nome : QString::fromUtf8(m[1]).split(QLatin1Char('|')))
            b.execute(QStringLiteral("INSERT INTO GRLAMUNI VALUES (%1, %2, %3)")
                          .arg(literalDemo(QString::fromLatin1(m[0]), 2), literalDemo(nome.toUpper().left(30), 30),
                               literalDemo(nome, 60)));

    // Origin and destination pairs: from the main unit's city to the
    // capitals of the south-east for carrier 1, to the interior for 2.
    struct Destino {
        const char* transp;
        const char* ufDestino;
        // Upper-case city with accents as written, which is why it is read as UTF-8. The carrier
        // and state are plain ASCII.
        const char* destino;
    };
    // The origin is not listed here; every pair starts from 'SP' and "SÃO PAULO", which the insert
    // below fixes.
    const Destino destinos[] = {
        {"00001", "RJ", "RIO DE JANEIRO"}, {"00001", "MG", "BELO HORIZONTE"}, {"00001", "ES", "VITÓRIA"},
        {"00001", "SP", "SANTOS"},         {"00001", "SP", "GUARULHOS"},      {"00002", "SP", "CAMPINAS"},
        {"00002", "SP", "RIBEIRÃO PRETO"}, {"00002", "SP", "ÁGUAS DE LINDÓIA"}, {"00003", "RJ", "NITERÓI"},
        {"00003", "PR", "CURITIBA"},
    };
    // Each pair gets an empty 80-wide observation and a stamp 9 days back.
    for (const Destino& d : destinos)
        b.execute(QStringLiteral("INSERT INTO TranspDestVQ VALUES ('T', %1, 'SP', %2, %3, %4, %5, 'ADMIN', %6)")
                      .arg(literalDemo(QString::fromLatin1(d.transp), 5), literalDemo(QStringLiteral("SÃO PAULO"), 30),
                           literalDemo(QString::fromLatin1(d.ufDestino), 2), literalDemo(QString::fromUtf8(d.destino), 30),
                           literalDemo(QString(), 80), dia(9)));

    // Limits: volume (m³) and weight (kg) with three decimals, value with two.
    const char* const limites[][2] = {{"00001", "0.5, 80, 10, 25000, 100, 500000"},
                                      {"00002", "0, 45.5, 0, 12000, 0, 150000"},
                                      {"00003", "1, 30, 50, 8000.75, 250.5, 90000"}};
    // The second string goes into VALUES unquoted, as its six numbers, between the carrier and the
    // empty observation. For carrier 00002, three of those six are zero. Each row is stamped 20
    // days back.
    for (const auto& l : limites)
        b.execute(QStringLiteral("INSERT INTO TranspInfoVQ VALUES ('T', %1, %2, %3, 'ADMIN', %4)")
                      .arg(literalDemo(QString::fromLatin1(l[0]), 5), QString::fromLatin1(l[1]), literalDemo(QString(), 80), dia(20)));
}

} // namespace db
