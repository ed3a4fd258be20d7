// Opening and creating office databases: missing, foreign, locked and read-only databases give
// clear errors; a new database never replaces one. The cases that make sense for a file and a
// server run on both; the rest are about files or about server addresses.
#include <gtest/gtest.h>

#include <fstream>

#include "dao/testdatenbank.h"
#include "pg/pgserver.h"
#include "platform/dao/dao.h"

using namespace vk::dao;
using vktest::Backend;
using vktest::FehlerVon;

namespace {

class DatenbankOeffnen : public ::testing::Test {
protected:
    vktest::TempOrdner ordner;
    std::shared_ptr<Workspace> ws = std::make_shared<Workspace>();
};

class DatenbankOeffnenAufBeiden : public vktest::AufBeidenBackends {
protected:
    void SetUp() override {
        AufBeidenBackends::SetUp();
        roh->Sql("INSERT INTO Rechnung (ID_Rechnungsnummer, Brutto) VALUES (1, 100)");
    }
    std::shared_ptr<Workspace> ws = std::make_shared<Workspace>();
};

TEST_F(DatenbankOeffnen, MissingAndForeignFilesAreRefusedAndNothingIsLeftBehind) {
    auto datei = ordner / "fehlt.sqlite";
    auto f = FehlerVon([&] { ws->OpenDatabase(datei.string()); });
    EXPECT_EQ(f.nummer, fehlernummer::DateiNichtGefunden);
    EXPECT_NE(f.beschreibung.find("fehlt.sqlite"), std::string::npos) << f.beschreibung;
    EXPECT_FALSE(std::filesystem::exists(datei));
    EXPECT_EQ(FehlerVon([&] { ws->OpenDatabase(""); }).nummer, fehlernummer::DateiNichtGefunden);

    EXPECT_EQ(FehlerVon([&] { ws->OpenDatabase(ordner.Pfad().string()); }).nummer, fehlernummer::DateiNichtZuOeffnen);
    auto text = ordner / "brief.txt";
    std::ofstream(text) << "Sehr geehrte Damen und Herren, dies ist keine Datenbank, sondern ein Brief.\n";
    f = FehlerVon([&] { ws->OpenDatabase(text.string()); });
    EXPECT_EQ(f.nummer, fehlernummer::UnbekanntesFormat);
    EXPECT_NE(f.beschreibung.find("brief.txt"), std::string::npos) << f.beschreibung;

    // A new database file leaves no temporary file, and a failed one nothing at all.
    vktest::NeueDatenbank(ordner);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.Pfad()), {}), 2) << "no temporary file left";
    EXPECT_EQ(FehlerVon([&] { DatenbankAnlegen(ordner / "neu.sqlite", ordner / "fehlt.sql"); }).nummer,
              vk::fehlernummer::DateiNichtGefunden);
    EXPECT_FALSE(std::filesystem::exists(ordner / "neu.sqlite"));
}

TEST_P(DatenbankOeffnenAufBeiden, LockedDatabaseGivesLockErrorNamingTheDatabase) {
    ws->SetLockTimeout(std::chrono::milliseconds(50));
    auto db = ws->OpenDatabase(roh->Name());

    // Another user locks everything: reading waits briefly, then fails with a clear lock error.
    roh->AllesSperren();
    auto f = FehlerVon([&] { db->OpenRecordset("SELECT * FROM Rechnung"); });
    EXPECT_EQ(f.nummer, fehlernummer::Gesperrt);
    EXPECT_NE(f.beschreibung.find("gesperrt"), std::string::npos) << f.beschreibung;
    EXPECT_NE(f.beschreibung.find(roh->Kurzname()), std::string::npos) << f.beschreibung;
    // A file is locked as a whole, so even opening it waits; a server session takes no lock to log in.
    if (GetParam() == Backend::SQLite) {
        EXPECT_EQ(FehlerVon([&] { ws->OpenDatabase(roh->Name()); }).nummer, fehlernummer::Gesperrt);
    }
    roh->Freigeben();

    // Another user is writing the invoices: Update fails, nothing is written, a retry succeeds.
    auto rs = db->OpenRecordset("SELECT * FROM Rechnung");
    rs->Edit();
    rs->Fields("Brutto") = vk::Variant(250.0);
    roh->Schreiben();
    EXPECT_EQ(FehlerVon([&] { rs->Update(); }).nummer, fehlernummer::Gesperrt);
    roh->Freigeben();
    EXPECT_EQ(roh->Zahl("SELECT Brutto FROM Rechnung"), 100);
    rs->Update();
    EXPECT_EQ(roh->Zahl("SELECT Brutto FROM Rechnung"), 250);
}

TEST_P(DatenbankOeffnenAufBeiden, ReadOnlyDatabaseRefusesChangesAndANewOneNeverReplacesIt) {
    auto db = ws->OpenDatabase(roh->Name(), /*readOnly=*/true);
    auto rs = db->OpenRecordset("SELECT * FROM Rechnung");
    EXPECT_EQ(rs->Fields("Brutto").Value(), vk::Variant(100.0));
    rs->Edit();
    rs->Fields("Brutto") = vk::Variant(1.0);
    auto f = FehlerVon([&] { rs->Update(); });
    EXPECT_EQ(f.nummer, fehlernummer::NichtAktualisierbar);
    EXPECT_NE(f.beschreibung.find("schreibgeschützt"), std::string::npos) << f.beschreibung;
    EXPECT_EQ(FehlerVon([&] { db->Execute("DELETE FROM Rechnung"); }).nummer, fehlernummer::NichtAktualisierbar);
    EXPECT_EQ(roh->Zahl("SELECT Brutto FROM Rechnung"), 100);

    // A new database never replaces one.
    roh->Sql("INSERT INTO Version VALUES ('bleibt', 1, 0)");
    EXPECT_EQ(FehlerVon([&] { DatenbankAnlegen(roh->Name()); }).nummer, fehlernummer::SchonVorhanden);
    EXPECT_EQ(roh->Text("SELECT Zahlungsziel FROM Version"), "bleibt");
    EXPECT_EQ(roh->Zahl("SELECT count(*) FROM Rechnung"), 1);
}

TEST_P(DatenbankOeffnenAufBeiden, ClosingMakesDatabaseAndRecordsetsUnusable) {
    auto db = ws->OpenDatabase(roh->Name());
    auto rs = db->OpenRecordset("SELECT * FROM Version");
    auto rs2 = db->OpenRecordset("Termine");
    rs->Close();
    EXPECT_EQ(FehlerVon([&] { rs->EOF(); }).nummer, fehlernummer::ObjektUngueltig);
    EXPECT_TRUE(rs2->EOF());
    ws->Close();
    EXPECT_EQ(FehlerVon([&] { rs2->RecordCount(); }).nummer, fehlernummer::ObjektUngueltig);
    EXPECT_EQ(FehlerVon([&] { db->OpenRecordset("Version"); }).nummer, fehlernummer::ObjektUngueltig);
    EXPECT_EQ(FehlerVon([&] { db->Execute("DELETE FROM Termine"); }).nummer, fehlernummer::ObjektUngueltig);
}

INSTANTIATE_TEST_SUITE_P(Backends, DatenbankOeffnenAufBeiden, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         vktest::NachBackend());

// Server addresses: the errors of a connection name the server and the database, never a password;
// a schema that fails half-way leaves no table behind.
TEST_F(DatenbankOeffnen, ServerErrorsNameServerAndDatabase_PostgreSQL) {
    const std::string server = vktest::pg::Socketordner();
    auto f = FehlerVon([&] { ws->OpenDatabase("postgresql:///vk_gibt_es_nicht?host=" + server + "&user=vk"); });
    EXPECT_EQ(f.nummer, fehlernummer::DateiNichtGefunden) << f.beschreibung;
    EXPECT_NE(f.beschreibung.find("'vk_gibt_es_nicht' auf dem Server '" + server), std::string::npos) << f.beschreibung;

    // No server listens in an empty folder: the connection is refused.
    f = FehlerVon([&] { ws->OpenDatabase("postgresql://vk:geheim@/buero?host=" + ordner.Pfad().string()); });
    EXPECT_EQ(f.nummer, fehlernummer::VerbindungFehlgeschlagen) << f.beschreibung;
    EXPECT_NE(f.beschreibung.find("'buero' auf dem Server '" + ordner.Pfad().string()), std::string::npos) << f.beschreibung;
    EXPECT_EQ(f.beschreibung.find("geheim"), std::string::npos) << f.beschreibung;

    // A password in the address logs in (the test server trusts its socket) but never shows.
    vktest::pg::Datenbank leer;
    auto db = ws->OpenDatabase("postgresql://vk:geheim@/" + leer.Name() + "?host=" + server);
    EXPECT_EQ(db->Name(), "postgresql://vk@/" + leer.Name() + "?host=" + server);
    f = FehlerVon([&] { db->OpenRecordset("SELECT * FROM Rechnung"); });
    EXPECT_EQ(f.nummer, fehlernummer::TabelleNichtGefunden);
    EXPECT_NE(f.beschreibung.find("'Rechnung' gibt es in der Datenbank '" + leer.Name() + "' auf dem Server"), std::string::npos)
        << f.beschreibung;

    // The schema runs whole or not at all.
    const auto kaputt = ordner / "kaputt.sql";
    std::ofstream(kaputt) << "CREATE TABLE Rechnung (ID INTEGER);\nCREATE TABLE Termine (Datum KEIN_TYP);\n";
    EXPECT_NE(FehlerVon([&] { DatenbankAnlegen(leer.Adresse(), kaputt); }).nummer, 0);
    EXPECT_EQ(vktest::pg::Roh(leer.Adresse()).Text("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "0");
    DatenbankAnlegen(leer.Adresse());
    EXPECT_EQ(vktest::pg::Roh(leer.Adresse()).Text("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "6");
}

TEST(ServerAdresse, ChoosesTheBackendAndDropsThePassword) {
    EXPECT_TRUE(IstServerAdresse("postgresql://anna@db.buero/buero"));
    EXPECT_TRUE(IstServerAdresse("postgres:///buero?host=/run/postgresql"));
    EXPECT_TRUE(IstServerAdresse("PostgreSQL://db/buero"));
    EXPECT_FALSE(IstServerAdresse("/srv/buero/postgresql.sqlite"));
    EXPECT_FALSE(IstServerAdresse("postgresql:buero"));

    EXPECT_EQ(OhnePasswort("postgresql://anna:geh%40im@db.buero:5433/buero?sslmode=require&password=x&application_name=vk"),
              "postgresql://anna@db.buero:5433/buero?sslmode=require&application_name=vk");
    EXPECT_EQ(OhnePasswort("postgresql:///buero?password=x"), "postgresql:///buero");
    // The connection library decodes a parameter's name: so does the masking.
    EXPECT_EQ(OhnePasswort("postgresql:///buero?pass%77ord=x&host=/run"), "postgresql:///buero?host=/run");
    EXPECT_EQ(OhnePasswort("postgresql:///buero?%70%61ssword=x"), "postgresql:///buero");
    EXPECT_EQ(OhnePasswort("postgresql:///buero?Password=x&passwort=y"), "postgresql:///buero?passwort=y");
    EXPECT_EQ(OhnePasswort("postgresql://anna@db/buero"), "postgresql://anna@db/buero");
    EXPECT_EQ(OhnePasswort("/srv/a:b@c.sqlite"), "/srv/a:b@c.sqlite");

    // An address the client library cannot read: its message never carries the password.
    for (const char* adresse : {"postgresql://anna:GEHEIM42@[bad/buero", "postgresql://anna:GEHEIM42%@db/buero",
                                "postgresql:///buero?password=GEHEIM42&host=[x"}) {
        try {
            Workspace().OpenDatabase(adresse);
            ADD_FAILURE() << adresse;
        } catch (const vk::LaufzeitFehler& f) {
            EXPECT_EQ(f.Beschreibung().find("GEHEIM42"), std::string::npos) << f.Beschreibung();
        }
    }
}

}  // namespace
