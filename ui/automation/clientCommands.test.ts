// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { parseClientCommand, type ClientCommand } from './clientCommands';

describe('client commands', () => {
  it.each<[string, ClientCommand | undefined]>([
    ['#script heal', { kind: 'script', name: 'heal', args: '' }],
    ['  #SCRIPT heal Tank1  now ', { kind: 'script', name: 'heal', args: 'Tank1  now' }],
    ['#script', { kind: 'script', name: '', args: '' }],
    ['#script\theal\tTank1', { kind: 'script', name: 'heal', args: 'Tank1' }],
    ['#cl #script heal Tank1', { kind: 'script', who: 'cl', name: 'heal', args: 'Tank1' }],
    ['#autogroup', { kind: 'autogroup', group: '' }],
    ['#autogroup  Big Boss ', { kind: 'autogroup', group: 'Big Boss' }],
    ['#all #AutoGroup off', { kind: 'autogroup', who: 'all', group: 'off' }],
    ['#scripts heal', undefined],
    ['#autogroupx', undefined],
    ['say #script heal', undefined],
    ['#cl heal', undefined],
  ])('%j is %j', (text, expected) => {
    expect(parseClientCommand(text)).toEqual(expected);
  });
});
