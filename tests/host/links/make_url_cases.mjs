// Writes url_cases.json: links and what a browser's URL parser makes of them, for the differential test of
// web_url. Node's WHATWG `URL` is the reference. Run with: node tests/host/links/make_url_cases.mjs
//
// Each case is {input, href?, web_url: {ok} | {error}}. `href` is Node's serialisation (null when Node rejects
// the URL) and is present only for inputs free of control characters, white space and backslashes, the only
// ones the host parses. The cases keep clear of three places where Node 20 lags the URL Standard (the host
// follows the standard there, as Chromium does, and its own test table covers them): "^" in paths, which the
// standard now encodes; host labels mixing right-to-left and left-to-right letters, which the IDNA bidi rule
// refuses; and "xn--" labels whose punycode decodes to plain ASCII.
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const invalid = 'Invalid web link';
const notWeb = 'Only HTTP and HTTPS links can be opened';
const whiteSpace = new Set([0x20, 0xa0, 0x1680, 0x2028, 0x2029, 0x202f, 0x205f, 0x3000]);
// Control characters, Unicode white space and the backslash, which no link may hold.
const hasForbidden = (text) =>
  [...text].some((char) => {
    const code = char.codePointAt(0);
    return (
      code < 0x20 ||
      (code >= 0x7f && code <= 0x9f) ||
      whiteSpace.has(code) ||
      (code >= 0x2000 && code <= 0x200a) ||
      char === '\\'
    );
  });

function webUrl(input) {
  if (Buffer.byteLength(input, 'utf8') > 2048 || hasForbidden(input)) return { error: invalid };
  let url;
  try {
    url = new URL(input);
  } catch {
    return { error: invalid };
  }
  if (
    (url.protocol !== 'http:' && url.protocol !== 'https:') ||
    url.host === '' ||
    url.username ||
    url.password
  )
    return { error: notWeb };
  return { ok: url.href };
}

function nodeHref(input) {
  try {
    return new URL(input).href;
  } catch {
    return null;
  }
}

// A small seeded generator (mulberry32), so the file only changes when this script does.
let seed = 0x5eed1234;
function random() {
  seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (items) => items[Math.floor(random() * items.length)];
const maybe = (chance, make) => (random() < chance ? make() : '');

const schemes = [
  'http',
  'https',
  'HTTP',
  'hTTpS',
  'ftp',
  'ws',
  'wss',
  'file',
  'mailto',
  'foo',
  'javascript',
  'data',
  'a+b.c-d',
];
const separators = ['://', '://', '://', ':', ':/', ':///', '://///'];
const hosts = [
  'example.com',
  'EXAMPLE.COM',
  'Example.Com.',
  'sub.example.co.uk',
  'localhost',
  'a..b',
  '-lead.trail-',
  'ab--cd',
  'a_b',
  'a*b',
  'a$b',
  'a~b',
  '%65xample.com',
  'ex%2Eample',
  '%zz',
  'a%00b',
  'a<b',
  'a^b',
  'a|b',
  'a%b',
  '127.0.0.1',
  '127.1',
  '0x7f.1',
  '0177.0.0.1',
  '2130706433',
  '4294967295',
  '4294967296',
  '1.2.3.4.5',
  '1.2.3.09',
  '0x',
  'foo.0x',
  'foo.09',
  '1.2.3.4.',
  '999999999999999999999',
  '0xffffffff',
  '08.1',
  '[::1]',
  '[::]',
  '[1:0:0:2::3:0]',
  '[0:0:1:0:0:0:0:0]',
  '[1:2:3:4:5:6:7:8]',
  '[::ffff:192.168.0.1]',
  '[1::2::3]',
  '[1:2:3:4:5:6:7:8:9]',
  '[::1.2.3]',
  '[::01.2.3.4]',
  '[::1',
  '[FEDC:BA98::7654:3210]',
  '[:1]',
  'bücher.de',
  'BÜCHER.de',
  'xn--bcher-kva.de',
  'faß.de',
  '☃.net',
  '日本語.jp',
  '例え.テスト',
  'ｅｘａｍｐｌｅ.com',
  'xn--',
  'xn--a.com',
  'XN--N3H.com',
  'a\u200db.com',
  '\u0627\u0031.com',
  '%E2%98%83.com',
  '%ff.com',
  '\u00ad.com',
  'ex\u3002ample',
  '𝔭𝔞𝔶.com',
  '',
  'user@',
  '@',
  'a@b@c',
  'a:b@c',
];
const ports = [
  '',
  '',
  '',
  ':',
  ':80',
  ':443',
  ':21',
  ':0080',
  ':8080',
  ':65535',
  ':65536',
  ':8a',
  ':99999999999',
];
const segments = [
  'a',
  'b',
  'path',
  '.',
  '..',
  '%2e',
  '%2E%2e',
  '.%2E',
  'x.y',
  '',
  'é',
  '💡',
  'a"b',
  'a<b>',
  'a`b',
  'a{b}',
  'a|b',
  'a#',
  "a'b",
  '%41',
  '%',
  '%zz',
  'C:',
  'c|',
  '~user',
  'a;b=c',
  'a@b',
  '[x]',
];
const queries = ['', 'q', 'a=1&b=2', 'é', "'quoted'", '"<>`', '^{}|', 'a#b', '%20', '?q', 'a/b?c'];
const fragments = ['', 'top', 'é', '"<>`', "'", '^{}|', '#', 'a?b', '%'];
const userinfos = ['user@', 'user:pass@', ':pass@', '@', ':@', 'us@er@', 'u:p:q@', '%40@'];

function generated() {
  // Half of them web links, so most of the serialisation is checked where it matters.
  let link = (random() < 0.5 ? pick(['http', 'https', 'HTTPS']) : pick(schemes)) + pick(separators);
  link += maybe(0.15, () => pick(userinfos));
  link += pick(hosts) + pick(ports);
  const depth = Math.floor(random() * 4);
  for (let i = 0; i < depth; i++) link += '/' + pick(segments);
  link += maybe(0.3, () => '?' + pick(queries));
  link += maybe(0.25, () => '#' + pick(fragments));
  return link;
}

const handPicked = [
  'HTTP://EXAMPLE.COM',
  'https://Example.COM:443',
  'http://example.com:80/',
  'http://example.com/a/./b/../c',
  'http:example.com',
  'http:////example.com',
  'https://user@example.com',
  'https://:secret@example.com',
  'http://@example.com',
  'http://:@example.com',
  'http://',
  'http:',
  'https://:80',
  'http://example.com:/',
  'ftp://example.com/file.txt',
  'mailto:someone@example.com',
  'file:///etc/passwd',
  'file://localhost/x',
  'file://host/C|/x/../..',
  'file:C|/a/b',
  'file://C:/x',
  'file:',
  'javascript:alert(1)',
  'foo://',
  'foo://@h',
  'foo://:80',
  'foo://h:80x',
  'foo:/.//p',
  'foo:/a/../..//b',
  'foo://[::1]:8080/x?y#z',
  'foo://a b',
  'foo://a%20b',
  'foo:bar?x#y',
  'not a url',
  'example.com',
  '//example.com/path',
  '/relative',
  'http://example.com/a b',
  'http://example.com/a\tb',
  'http://example.com/a\\b',
  'http://example.com/a\u00a0b',
  'http://example.com/\u3000',
  'http://example.com/\u0085',
  ' http://example.com',
  'http://example.com ',
  'http://example.com/\u200b',
  'http://example.com/\ufeff',
  'https://example.com/' + 'a'.repeat(2048 - 20),
  'https://example.com/' + 'a'.repeat(2048 - 19),
  'https://example.com/' + 'é'.repeat(1014),
  'https://example.com/' + 'é'.repeat(1015),
  "https://example.com/search?q=caf\u00e9&x='1'#frag ment",
  "https://example.com/search?q=caf\u00e9&x='1'#frag%20ment",
  'ws://example.com/socket',
  'https://xn--n3h.net/',
  'https://☃.net/☃?☃#☃',
  'http://0x7f.0.0.1:8080/',
  'http://[::ffff:127.0.0.1]/',
  'http://[0:0:0:0:0:0:0:1]/',
  'http://[1:0:0:2:0:0:0:3]/',
  'http://1.2.3.4../',
];

const inputs = [...handPicked];
for (let i = 0; i < 500; i++) inputs.push(generated());

const cases = [...new Set(inputs)].map((input) => {
  const entry = { input };
  if (!hasForbidden(input)) entry.href = nodeHref(input);
  entry.web_url = webUrl(input);
  return entry;
});

const target = fileURLToPath(new URL('url_cases.json', import.meta.url));
writeFileSync(target, JSON.stringify(cases, null, 1) + '\n');
console.log(`${cases.length} cases written to ${target} (Node ${process.version})`);
