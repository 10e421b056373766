/**
 * The text of one GMCP message: a package name, optionally followed by one space and a JSON payload.
 */

/** A value as JSON carries it. */
export type JsonValue = null | boolean | number | string | JsonValue[] | { [key: string]: JsonValue };

/** One GMCP message; `data` is absent when the message is only a package name. */
export interface GmcpMessage {
  readonly package: string;
  readonly data?: JsonValue;
}

/**
 * Telnet output is Latin-1, so a character above U+00FF would turn into "?" on the wire. Inside the JSON
 * payload such characters are written as \u escapes instead: lossless, and still plain Latin-1 bytes. A
 * character outside the Basic Multilingual Plane becomes its escaped surrogate pair. Outside strings the
 * compact JSON text holds only ASCII, so every match lies inside a string.
 */
function escapeAboveLatin1(json: string): string {
  return json.replace(/[\u0100-\uffff]/g, (unit) => `\\u${unit.charCodeAt(0).toString(16).padStart(4, '0')}`);
}

/** The message text: the package name alone without data, else the name, a space and compact JSON. */
export function gmcpPayload(pkg: string, data?: JsonValue): string {
  if (data === undefined) return pkg;
  return `${pkg} ${escapeAboveLatin1(JSON.stringify(data))}`;
}

/**
 * Reads a received message. The package name runs up to the first space (the whole text when there is
 * none); the rest must be JSON, else the message is refused (undefined) as a whole.
 */
export function parseGmcpPayload(text: string): GmcpMessage | undefined {
  const space = text.indexOf(' ');
  if (space < 0) return { package: text };
  try {
    return { package: text.slice(0, space), data: JSON.parse(text.slice(space + 1)) as JsonValue };
  } catch {
    return undefined;
  }
}
