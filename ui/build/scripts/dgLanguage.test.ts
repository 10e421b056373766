// @vitest-environment node
import { StringStream } from '@codemirror/language';
import { describe, expect, it } from 'vitest';
import { dgToken } from './dgLanguage';

/** A line as the mode styles it: each styled token as "style:text", each run of unstyled text trimmed. */
function styled(line: string): string[] {
  const stream = new StringStream(line, 2, 2);
  const out: string[] = [];
  let plain = '';
  const flush = () => {
    if (plain.trim() !== '') out.push(plain.trim());
    plain = '';
  };
  while (!stream.eol()) {
    stream.start = stream.pos;
    const style = dgToken(stream);
    const text = line.slice(stream.start, stream.pos);
    if (style) {
      flush();
      out.push(`${style}:${text}`);
    } else plain += text;
  }
  flush();
  return out;
}

describe('the DG script mode', () => {
  it.each([
    ['* a comment with %actor.name%', ['comment:* a comment with %actor.name%']],
    ['  * indented comment', ['comment:* indented comment']],
    ['say * not a comment', ['say * not a comment']],
    ['%echo% hi', ['keyword:%echo%', 'hi']],
    ['%echo%', ['keyword:%echo%']],
    ['%echo%x', ['variableName:%echo%', 'x']],
    ['say %actor.name% now', ['say', 'variableName:%actor.name%', 'now']],
    ['say %unclosed', ['say', 'variableName:%unclosed']],
    ['IF %x% == 1', ['keyword:IF', 'variableName:%x%', '==', 'number:1']],
    ['eval n 12 + x12 3rd', ['definitionKeyword:eval', 'n', 'number:12', '+ x12 3rd']],
    ['if "a \\" b" == 2', ['keyword:if', 'string:"a \\" b"', '==', 'number:2']],
    ['elsewhere ends; Done', ['elsewhere ends;', 'keyword:Done']],
    ['"open string', ['string:"open string']],
  ])('styles %j', (line, tokens) => {
    expect(styled(line)).toEqual(tokens);
  });
});
