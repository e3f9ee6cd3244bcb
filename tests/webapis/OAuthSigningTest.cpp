/*
 * Tests how requests are signed, from the bottom up: first percent encoding, then signatures for
 * fixed requests, then buildRequest(), which writes the protocol parameters, signs them and
 * returns the address to send. The fixed requests carry their own nonce and timestamp, so their
 * signatures can be compared with known values. The buildRequest() tests take the time from a held
 * clock instead, and check the record, the address and the base string against each other.
 */
#include "ServiceFixture.h"

#include "webapis/oauth/OAuthRequest.h"
#include "webapis/oauth/OAuthSignatureMethod_HMAC_SHA1.h"
#include "webapis/oauth/URLEncoding.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One pair of texts, used in both directions: the encoding test goes from plain to encoded and the
// decoding test goes back.
struct EncodingCase
{
    QString plain;
    QString encoded;
};

TEST(URLEncoding, EncodesAsTheSignerNeeds)
{
    // Letters, digits and the four marks - . _ ~ stay as they are; everything else becomes the
    // percent form of its UTF-8 bytes, so é gives two and the emoji four. A space must be %20 and
    // never a plus, or the signature would differ from the server's.
    const EncodingCase cases[] = {
        {u""_s, u""_s},
        {u"Ab9-._~"_s, u"Ab9-._~"_s},
        {u"a b"_s, u"a%20b"_s},
        {u"a+b"_s, u"a%2Bb"_s},
        {u"@box_art,@cast"_s, u"%40box_art%2C%40cast"_s},
        {u"é"_s, u"%C3%A9"_s},
        {u"/?=&%"_s, u"%2F%3F%3D%26%25"_s},
        {u"😀"_s, u"%F0%9F%98%80"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(URLEncoding::encode(c.plain), c.encoded) << c.plain.toStdString();
}

TEST(URLEncoding, Decodes)
{
    // Decoding is more lenient than encoding: a plus is a space, and small hex digits are
    // accepted. A percent sign without two hex digits after it is kept as plain text and is no
    // error.
    const EncodingCase cases[] = {
        {u"a b/c"_s, u"a+b%2Fc"_s},
        {u"%3A"_s, u"%253A"_s},   // decoded output is not decoded again
        {u"é"_s, u"%C3%A9"_s},
        {u"é"_s, u"%c3%a9"_s},
        {u"100%"_s, u"100%"_s},
        {u"%4"_s, u"%4"_s},
        {u"%zz1"_s, u"%zz1"_s},
        {u"http://x.test/a?b=c"_s, u"http%3A%2F%2Fx.test%2Fa%3Fb%3Dc"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(URLEncoding::decode(c.encoded), c.plain) << c.encoded.toStdString();
}

// The published examples of OAuth 1.0 HMAC-SHA1, with their own nonces and timestamps.
TEST(OAuthSignature, MatchesThePublishedExamples)
{
    const OAuthSignatureMethod_HMAC_SHA1 method;
    struct Case
    {
        QString method, url;
        QVariantMap params;
        OAuthConsumer consumer;
        std::optional<OAuthToken> token;
        QString signature;
    };
    // The second case writes its method in small letters although its signature was made over
    // POST, so signing has to put the method in capitals. The checks after the loop pick cases by
    // index, so new ones belong at the end.
    const Case cases[] = {
        {u"GET"_s, u"http://photos.example.net/photos"_s,
         {{u"file"_s, u"vacation.jpg"_s}, {u"size"_s, u"original"_s},
          {u"oauth_consumer_key"_s, u"dpx95u4j0o4d8s18"_s}, {u"oauth_token"_s, u"nnpp935s01sl7vtp"_s},
          {u"oauth_signature_method"_s, u"HMAC-SHA1"_s}, {u"oauth_timestamp"_s, u"1191242096"_s},
          {u"oauth_nonce"_s, u"kllo9940pd9333jh"_s}, {u"oauth_version"_s, u"1.0"_s}},
         {u"dpx95u4j0o4d8s18"_s, u"kd24iq12o263ja94"_s}, OAuthToken(u"nnpp935s01sl7vtp"_s, u"pfsferu6ol9j7j98"_s),
         u"tR3+Ty81lMeYAr/Fid0kMTYa/WM="_s},
        {u"post"_s, u"https://api.twitter.com/1.1/statuses/update.json"_s,
         {{u"include_entities"_s, u"true"_s}, {u"status"_s, u"Hello Ladies + Gentlemen, a signed OAuth request!"_s},
          {u"oauth_consumer_key"_s, u"xvz1evFS4wEEPTGEFPHBog"_s},
          {u"oauth_nonce"_s, u"kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"_s},
          {u"oauth_signature_method"_s, u"HMAC-SHA1"_s}, {u"oauth_timestamp"_s, u"1318622958"_s},
          {u"oauth_token"_s, u"379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd"_s}, {u"oauth_version"_s, u"1.0"_s}},
         {u"xvz1evFS4wEEPTGEFPHBog"_s, u"kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw"_s},
         OAuthToken(u"379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd"_s, u"LsukesMgRwP8rfpOu3erTl4C94tRXMEQjU6YOh0gV"_s),
         u"hCtSmYh+iHYCEqBWrE7C7hYmtUk="_s},
        // No token: the key ends in "&".
        {u"POST"_s, u"https://photos.example.net/initiate"_s,
         {{u"oauth_callback"_s, u"http://printer.example.com/ready"_s}, {u"oauth_consumer_key"_s, u"dpx95u4j0o4d8s18"_s},
          {u"oauth_signature_method"_s, u"HMAC-SHA1"_s}, {u"oauth_timestamp"_s, u"137131200"_s},
          {u"oauth_nonce"_s, u"wIjqoS"_s}},
         {u"dpx95u4j0o4d8s18"_s, u"kd24iq12o263ja94"_s}, std::nullopt, u"74KNZJeDHnMBp0EMJ9ZHt/XKycU="_s},
        // An address with a query of its own (RFC 5849, 3.4.1): its pairs are signed with the rest,
        // a name of both kept twice. The signature is oauthlib's for the same request.
        {u"POST"_s, u"http://example.com/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b"_s,
         {{u"c2"_s, u""_s}, {u"a3"_s, u"2 q"_s}, {u"oauth_consumer_key"_s, u"9dagj38o78pch4q4"_s},
          {u"oauth_token"_s, u"kkg2d1bg8f75shh5"_s}, {u"oauth_signature_method"_s, u"HMAC-SHA1"_s},
          {u"oauth_timestamp"_s, u"137131201"_s}, {u"oauth_nonce"_s, u"7d8f3e4a"_s}},
         {u"9dagj38o78pch4q4"_s, u"j49sk3j29djd"_s}, OAuthToken(u"kkg2d1bg8f75shh5"_s, u"dh893hdasih9"_s),
         u"r6/TJjbCOr97/+UU0NsvSne7s5g="_s},
    };
    for (const auto &c : cases) {
        const OAuthRequest request(c.method, c.url, c.params, c.consumer, c.token);
        EXPECT_EQ(method.signRequest(request), c.signature) << c.url.toStdString();
    }
    // The base string is checked too, because a wrong signature alone does not tell which part
    // went wrong. It is the method, the encoded address and the encoded list of sorted pairs,
    // joined by &. Inside the list = becomes %3D and & becomes %26.
    const OAuthRequest first(cases[0].method, cases[0].url, cases[0].params, cases[0].consumer, cases[0].token);
    EXPECT_EQ(first.getSignableString(),
              u"GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%3Ddpx95u4j0o4d8s18"
              "%26oauth_nonce%3Dkllo9940pd9333jh%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096"
              "%26oauth_token%3Dnnpp935s01sl7vtp%26oauth_version%3D1.0%26size%3Doriginal"_s);
    // Values are encoded once as part of their pair and once more with the whole list: the space
    // in "r b" becomes %20 and then %2520. The two a3 entries are ordered by value, so "2 q" comes
    // before "a".
    const auto &withQuery = cases[3];
    EXPECT_EQ(OAuthRequest(withQuery.method, withQuery.url, withQuery.params, withQuery.consumer, withQuery.token)
                  .getSignableString(),
              u"POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D"
              "%26c%2540%3D%26c2%3D%26oauth_consumer_key%3D9dagj38o78pch4q4%26oauth_nonce%3D7d8f3e4a"
              "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkg2d1bg8f75shh5"_s);
}

// Gives each test a new clock, so moving the time in one has no effect on the others.
class OAuthBuildRequest : public ::testing::Test
{
protected:
    HeldClock clock;
    OAuthSignatureMethod_HMAC_SHA1 method;
    OAuthConsumer consumer{u"ck"_s, u"cs"_s};
};

TEST_F(OAuthBuildRequest, WritesTheProtocolParametersAndSignsThem)
{
    // The record starts with a token left from earlier, while the request itself has none.
    OAuthRequest request(u"GET"_s, u"https://api.test/api/users/u1"_s,
                         {{u"title_refs"_s, u"x"_s}, {u"title_ref"_s, u"a b"_s}, {u"start_index"_s, 0},
                          {u"oauth_token"_s, u"stale"_s}},
                         consumer);
    // The second argument is the correction of the local clock in milliseconds; 0 takes the clock
    // as it is.
    const QString url = request.buildRequest(method, 0, clock);

    const QVariantMap params = request.requestParams();
    EXPECT_FALSE(params.contains(u"oauth_token"_s)); // no token: a stale entry goes
    EXPECT_EQ(params.value(u"oauth_consumer_key"_s), u"ck"_s);
    EXPECT_EQ(params.value(u"oauth_signature_method"_s), u"HMAC-SHA1"_s);
    // Whole seconds, although the clock counts in milliseconds.
    EXPECT_EQ(params.value(u"oauth_timestamp"_s), u"1700000000"_s);
    EXPECT_FALSE(params.contains(u"oauth_version"_s));

    const QString query = url.mid(url.indexOf(u'?') + 1);
    const QStringList pairs = query.split(u'&');
    // The pairs in the address must already be in order, so sorting a copy must change nothing.
    QStringList sorted = pairs;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(pairs, sorted);
    // One name is the beginning of the other. The shorter comes first, as = sorts before s.
    EXPECT_LT(pairs.indexOf(u"title_ref=a%20b"_s), pairs.indexOf(u"title_refs=x"_s));
    EXPECT_TRUE(pairs.contains(u"start_index=0"_s));
    EXPECT_TRUE(url.startsWith(u"https://api.test/api/users/u1?"_s));

    // The signature in the URL is the one of the request as it stands, over the other entries.
    const QString signature = params.value(u"oauth_signature"_s).toString();
    // A Base64 signature can hold +, / and =, so it has to be encoded in the address, while the
    // record keeps it plain.
    EXPECT_TRUE(pairs.contains(u"oauth_signature="_s + URLEncoding::encode(signature)));
    EXPECT_EQ(method.signRequest(request), signature);
}

TEST_F(OAuthBuildRequest, AQueryInTheAddressIsJoinedAndSigned)
{
    struct Case
    {
        QString address;
        QString sentAddress; // before the "?"
        QStringList queryPairs;
    };
    const Case cases[] = {
        {u"https://api.test/api/x?x=1"_s, u"https://api.test/api/x"_s, {u"x=1"_s}},
        {u"https://api.test/api/x?a=b+c&d=%7e&flag"_s, u"https://api.test/api/x"_s, {u"a=b%20c"_s, u"d=~"_s, u"flag="_s}},
        {u"https://api.test/api/x"_s, u"https://api.test/api/x"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        OAuthRequest request(u"GET"_s, c.address, {{u"max_results"_s, 25}}, consumer);
        const QString url = request.buildRequest(method, 0, clock);
        // The address's own query and the record's entries must become one query, with no second
        // question mark.
        ASSERT_EQ(url.count(u'?'), 1);
        EXPECT_EQ(url.left(url.indexOf(u'?')), c.sentAddress);
        const QStringList pairs = url.mid(url.indexOf(u'?') + 1).split(u'&');
        QStringList sorted = pairs;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(pairs, sorted);
        EXPECT_TRUE(pairs.contains(u"max_results=25"_s));
        for (const QString &pair : c.queryPairs) {
            EXPECT_TRUE(pairs.contains(pair)) << pair.toStdString();
            // In the base string each pair is encoded once more, so a=b%20c is looked for as
            // a%3Db%2520c.
            EXPECT_TRUE(request.getSignableString().contains(URLEncoding::encode(pair))) << pair.toStdString();
        }
        EXPECT_TRUE(request.getSignableString().startsWith(u"GET&"_s + URLEncoding::encode(c.sentAddress) + u'&'));
        // The record keeps only its own entries.
        EXPECT_FALSE(request.requestParams().contains(u"x"_s));
    }
}

TEST_F(OAuthBuildRequest, SigningAgainReplacesNonceTimestampAndSignature)
{
    OAuthRequest request(u"GET"_s, u"https://api.test/api/x"_s, {}, consumer, OAuthToken(u"tk"_s, u"ts"_s));
    request.buildRequest(method, 0, clock);
    const QVariantMap first = request.requestParams();
    // Five seconds on. The timestamp has whole seconds only, so a step of less than one second
    // could leave it the same.
    clock.now += 5000;
    request.buildRequest(method, 0, clock);
    const QVariantMap second = request.requestParams();
    EXPECT_NE(first.value(u"oauth_nonce"_s), second.value(u"oauth_nonce"_s));
    EXPECT_NE(first.value(u"oauth_timestamp"_s), second.value(u"oauth_timestamp"_s));
    EXPECT_NE(first.value(u"oauth_signature"_s), second.value(u"oauth_signature"_s));
    EXPECT_EQ(second.value(u"oauth_token"_s), u"tk"_s);
    // The first signature took no part in the second base string.
    EXPECT_FALSE(request.getSignableString().contains(URLEncoding::encode(first.value(u"oauth_signature"_s).toString())));
    // Signing the request again gives the stored signature, so the signature itself is left out of
    // what is signed.
    EXPECT_EQ(method.signRequest(request), second.value(u"oauth_signature"_s));
}

TEST_F(OAuthBuildRequest, NoncesNeverRepeatWithinOneMillisecond)
{
    QSet<QString> nonces;
    for (int i = 0; i < 50; ++i) {
        // A new request each time, so the difference between nonces cannot come from a count kept
        // in the request.
        OAuthRequest request(u"GET"_s, u"https://api.test/api/x"_s, {}, consumer);
        request.buildRequest(method, 0, clock); // the clock stands still
        const QString nonce = request.requestParams().value(u"oauth_nonce"_s).toString();
        bool decimal = false;
        // The nonce must be a plain decimal number that fits in 64 bits. After the 13 digits of
        // the time, that leaves room for up to seven more.
        nonce.toULongLong(&decimal);
        EXPECT_TRUE(decimal) << nonce.toStdString();
        EXPECT_TRUE(nonce.startsWith(QString::number(clock.now)));
        nonces.insert(nonce);
    }
    // The set drops duplicates, so 50 entries mean that no nonce came twice.
    EXPECT_EQ(nonces.size(), 50);
}

TEST_F(OAuthBuildRequest, TimeOffsetCorrectsTheTimestampOnly)
{
    const qint64 serverMs = clock.now + 90000; // the local clock is 90 s behind
    OAuthRequest request(u"GET"_s, u"https://api.test/api/x"_s, {}, consumer);
    request.buildRequest(method, 90000, clock);
    // The correction is added before the division: 90000 ms moves the timestamp on by 90 seconds.
    EXPECT_EQ(request.requestParams().value(u"oauth_timestamp"_s), QString::number(serverMs / 1000));
    // The nonce still begins with the uncorrected local time.
    EXPECT_TRUE(request.requestParams().value(u"oauth_nonce"_s).toString().startsWith(QString::number(clock.now)));
}

} // namespace
