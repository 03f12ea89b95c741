/*
 * Checks the XML reader on a feed of apps: finding nodes by path or XPath, reading their text and
 * attributes, and what is left after a failed load. Each test loads text into a document and then
 * asks it for nodes, which can be asked for further nodes in turn. Missing parts give invalid
 * nodes, empty strings or empty lists instead of failures. Loading replaces what the document
 * held, even when the new text is malformed.
 */
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace wx;

namespace {

// Shaped like the catalogue's panel feed: apps with attributes, child texts and titles.
const char* kPanelFeed = R"(<?xml version="1.0" encoding="utf-8"?>
<moreapps>
  <app id="pinta">
    <googleplayurl>https://play.example.org/store/apps/details?id=com.example.pinta&amp;hl=es</googleplayurl>
    <applestoreurl>https://apps.example.org/app/id123</applestoreurl>
    <appbundleid>com.Example.Pinta</appbundleid>
    <icon active="1">https://cdn.example.org/pinta_icon.png</icon>
    <banner active="True">https://cdn.example.org/pinta_banner.jpg</banner>
    <title>
      <translation lang="en">Paint!</translation>
      <translation lang="es">¡Pinta!</translation>
      <translation lang="ko">그리기</translation>
    </title>
  </app>
  <app id="sumas">
    <googleplayurl><![CDATA[https://play.example.org/?id=sumas&x=<1>]]></googleplayurl>
    <applestoreurl/>
    <appbundleid>com.example.sumas</appbundleid>
    <icon>https://cdn.example.org/sumas_icon.png</icon>
    <banner active="true">https://cdn.example.org/sumas_banner.png</banner>
    <title><translation lang="ru">Сложение</translation></title>
  </app>
  <other/>
</moreapps>)";

TEST(XmlDocumentTest, AFeedReadsAsItsAppsWithTheirAttributesTextsAndTitles) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Load(kPanelFeed)) << doc.errorText();
    EXPECT_TRUE(doc.errorText().empty());
    EXPECT_EQ(doc.root().name(), "moreapps");
    std::vector<XmlNode> apps = doc.SelectNodes("/moreapps/app");
    ASSERT_EQ(apps.size(), 2u);

    const XmlNode& pinta = apps[0];
    EXPECT_EQ(pinta.attribute("id"), "pinta");
    // The feed writes the ampersand as an entity, and the text comes back with it decoded. The
    // second app's address is in a CDATA section instead, where & and < stand for themselves.
    EXPECT_EQ(pinta.childText("googleplayurl"),
              "https://play.example.org/store/apps/details?id=com.example.pinta&hl=es");
    EXPECT_EQ(pinta.childText("appbundleid"), "com.Example.Pinta");
    EXPECT_EQ(pinta.child("icon").attribute("active"), "1");
    EXPECT_EQ(pinta.child("banner").attribute("active"), "True") << "read as written";
    // The map sorts by language, so the comparison does not depend on the order of the titles in
    // the feed.
    std::map<std::string, std::string> titles;
    for (const XmlNode& t : pinta.children("title/translation"))
        titles[t.attribute("lang")] = t.text();
    EXPECT_EQ(titles, (std::map<std::string, std::string>{
                          {"en", "Paint!"}, {"es", "¡Pinta!"}, {"ko", "그리기"}}));
    EXPECT_EQ(pinta.childText("title/translation"), "Paint!") << "a path gives the first";

    const XmlNode& sumas = apps[1];
    EXPECT_EQ(sumas.childText("googleplayurl"), "https://play.example.org/?id=sumas&x=<1>");
    // An empty element and a missing one both give an empty childText, so only valid() tells them
    // apart. In the same way hasAttribute() is needed to tell a missing attribute from an empty
    // one.
    EXPECT_TRUE(sumas.child("applestoreurl").valid()) << "present, though empty";
    EXPECT_EQ(sumas.childText("applestoreurl"), "");
    EXPECT_FALSE(sumas.child("icon").hasAttribute("active"));
    EXPECT_EQ(sumas.child("icon").attribute("active"), "");
    // An assertion, since the next line takes element 0 and must not run on an empty list.
    ASSERT_EQ(sumas.SelectNodes("title/translation").size(), 1u) << "XPath from a node";
    EXPECT_EQ(sumas.SelectNodes("title/translation")[0].attribute("lang"), "ru");
}

TEST(XmlDocumentTest, MissingPartsAnswerWithNothing) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Load(kPanelFeed));
    XmlNode app = doc.SelectNodes("/moreapps/app")[0];
    // The paths fail at the last step, at the first step of two, and by naming no element at all.
    for (const char* path : {"nothing", "title/nothing", "nothing/translation", "", "/"}) {
        EXPECT_FALSE(app.child(path).valid()) << path;
        EXPECT_EQ(app.childText(path), "") << path;
        EXPECT_TRUE(app.children(path).empty()) << path;
    }
    // An invalid node can be questioned like any other, so callers may chain lookups without
    // checking each step.
    XmlNode none = app.child("nothing");
    EXPECT_EQ(none.attribute("id"), "");
    EXPECT_TRUE(none.children("title").empty());
    EXPECT_TRUE(none.SelectNodes("*").empty());
    // The result is the same empty list as for a valid XPath without a match, so a caller cannot
    // tell the two apart by it.
    EXPECT_TRUE(doc.SelectNodes("/moreapps/app[").empty()) << "a malformed XPath selects nothing";
    EXPECT_TRUE(doc.SelectNodes("/catalogue/app").empty());
}

TEST(XmlDocumentTest, TextThatIsNotWellFormedLeavesAnErrorAndAnEmptyDocument) {
    XmlDocument doc;
    // A document that has loaded nothing yet is not ok either.
    EXPECT_FALSE(doc.ok());
    // A good feed goes in first, so that the failed loads below have something to clear away.
    ASSERT_TRUE(doc.Load(kPanelFeed));
    // In turn: no text, an app element left open, no markup, and an error page whose html element
    // is never closed.
    for (const char* bad : {"", "<moreapps><app id='a'></moreapps>", "no xml at all",
                            "<html><body>502 Bad Gateway</body>"}) {
        EXPECT_FALSE(doc.Load(bad)) << bad;
        EXPECT_FALSE(doc.ok());
        EXPECT_NE(doc.errorText().find("XML not well formed"), std::string::npos) << bad;
        EXPECT_TRUE(doc.SelectNodes("/moreapps/app").empty()) << "the last good feed is gone";
        EXPECT_FALSE(doc.root().valid());
    }
    // An empty feed is well formed and simply has no apps.
    ASSERT_TRUE(doc.Load("<moreapps/>"));
    EXPECT_TRUE(doc.SelectNodes("/moreapps/app").empty());
}

TEST(XmlDocumentTest, EntitiesDefinedInTheFeedAreNotExpanded) {
    // A feed cannot pull in a local file or grow without bound through its own entities.
    XmlDocument doc;
    // Load may refuse this text, as XML forbids external entities in attribute values. The loop
    // then finds no apps and has nothing to compare; if the text is accepted, the attribute is
    // looked at.
    doc.Load(R"(<?xml version="1.0"?><!DOCTYPE m [<!ENTITY x SYSTEM "file:///etc/hostname">]>)"
             R"(<moreapps><app id="&x;"/></moreapps>)");
    for (const XmlNode& app : doc.SelectNodes("/moreapps/app"))
        EXPECT_EQ(app.attribute("id").find("localhost"), std::string::npos);
}

}  // namespace
