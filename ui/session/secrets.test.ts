// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { hasHiddenSecret, maskSecrets } from './secrets';

describe('maskSecrets', () => {
  it.each([
    ['set Aldric passwd n3w-Secret', 'set Aldric passwd [hidden]'],
    ['SE aldric PASS hunter2', 'SE aldric PASS [hidden]'],
    ['set Aldric password hunter2 again', 'set Aldric password [hidden]'],
    ['  set   Aldric\tp  x', '  set Aldric p [hidden]'],
    ['account create Harth harth@example.org s3cret', 'account create Harth [hidden]'],
    ['acc j Harth s3cret', 'acc j Harth [hidden]'],
    ['a c Harth x', 'a c Harth [hidden]'],
  ])('hides the password of %j', (text, masked) => {
    expect(maskSecrets(text)).toBe(masked);
  });

  it.each([
    ['account create with no further word', 'account create'],
    ['account create with only a name', 'account create Harth'],
    ['a blank rest', 'account create Harth   '],
    ['a first word "s"', 's Aldric passwd hunter2'],
    ['"passwords" is not "password"', 'set Aldric passwords hunter2'],
    ['"passwdx" is no prefix of "passwd"', 'set Aldric passwdx hunter2'],
    ['another account command', 'account list all now'],
    ['"accounts" is no prefix of "account"', 'accounts create Harth x'],
    ['ordinary speech', 'say set the password now please'],
    ['an empty text', ''],
  ])('leaves %s as it is', (_name, text) => {
    expect(maskSecrets(text)).toBe(text);
  });
});

describe('hasHiddenSecret', () => {
  it.each([
    ['set Aldric passwd hunter2', ';', true],
    ['look;set Aldric passwd hunter2', ';', true],
    ['look\r\nacc j Harth s3cret', ';', true],
    ['look\racc j Harth s3cret', ';', false],
    ['acc j Harth\r s3cret', ';', true],
    ['look|set Aldric passwd hunter2', '|', true],
    ['look;set Aldric passwd hunter2', '', false],
    ['say set;;Aldric passwd x', ';', false],
    ['look;say hello', ';', false],
    ['', ';', false],
  ])('finds a secret in %j with separator %j: %s', (text, separator, hidden) => {
    expect(hasHiddenSecret(text, separator)).toBe(hidden);
  });

  it('splits at ";" when no separator is given', () => {
    expect(hasHiddenSecret('n;set Aldric password x')).toBe(true);
  });
});
