import { renderPrompt } from './account-prompt';
import type { Character } from './beings';
import { interpret } from './commands';
import { reportFault } from './faults';
import { showRoom } from './commands/look';
import type { Game } from './game';
import { Colour, colour, Markup } from './markup';
import { mediaSettings } from './media';
import { charAffects, charStatus, charVitals, groupInfo } from './packages';
import type { InspectionMark } from './inspection';
import type { Terminal } from './terminal';
import type { JsonValue } from '../json';

/** A piece of game text; a marked piece is one whole line. */
export interface MarkedText {
  text: string;
  mark?: InspectionMark;
}

/** What the client asked for with "Client.Options". */
export interface ClientOptions {
  lineTags: boolean;
  media: boolean;
  channelText: boolean;
  inspectRefs: boolean;
}

export const NAME_QUESTION = 'By what name do you wish to be known? ';
export const PASSWORD_PROMPT = 'Password: ';
const MAX_PASSWORD_TRIES = 3;
const LOGIN_NAME = /^[A-Za-z]{2,20}$/;

export type SessionPhase = 'name' | 'password' | 'playing' | 'closed';

/**
 * One connection's life in the game: the login questions, then the character's commands and
 * everything the game tells it. It writes through a `Terminal`, so the telnet side and the engine
 * interface share every rule.
 */
export class PlayerSession {
  phase: SessionPhase = 'name';
  character: Character | null = null;
  options: ClientOptions = { lineTags: false, media: false, channelText: true, inspectRefs: false };
  readonly markup: Markup;
  private candidate: Character | null = null;
  private wrongPasswords = 0;
  private promptDue = false;
  private atPrompt = false;

  constructor(
    readonly id: string,
    private readonly game: Game,
    readonly terminal: Terminal,
  ) {
    this.markup = new Markup(() => ({
      rich: this.rich,
      lineTags: this.options.lineTags,
      references: this.character?.builder ?? false,
    }));
  }

  /** The client reads the game's own codes: it speaks GMCP or the engine interface. */
  get rich(): boolean {
    return this.terminal.gmcpEnabled;
  }

  start(): void {
    const m = this.markup;
    this.terminal.text(
      [
        '',
        colour('        V A R N H O L T', [1, 38, 2, 120, 200, 255]),
        colour('   ~ a local world for adventurers and their tools ~', Colour.hint),
        '',
        'This is the local Varnholt game, run by the simulator for development and testing.',
        `News and guides: ${m.webLink('https://varnholt.net/')}`,
        `Characters here: ${this.game.characterNames().join(', ')}; the simulator prints their passwords when it starts.`,
        '',
        '',
      ].join('\n'),
    );
    this.askName();
  }

  private askName(): void {
    this.phase = 'name';
    this.terminal.prompt(NAME_QUESTION, false);
  }

  private askPassword(): void {
    this.phase = 'password';
    this.terminal.prompt(PASSWORD_PROMPT, true);
  }

  input(line: string): void {
    this.atPrompt = false;
    switch (this.phase) {
      case 'name':
        return this.nameAnswered(line.trim());
      case 'password':
        return this.passwordAnswered(line);
      case 'playing':
        if (!this.character) return;
        if (line.trim() !== '') this.run(this.character, line);
        this.promptSoon();
        return;
      case 'closed':
        return;
    }
  }

  /** A command that fails is the game's fault, not the player's: it is reported, and play goes on. */
  private run(ch: Character, line: string): void {
    try {
      interpret(this.game, this, ch, line);
    } catch (error) {
      reportFault(`the command "${line}" of ${ch.name}`, error);
      this.print('Something went wrong with that command; the game goes on.\n');
    }
  }

  private nameAnswered(name: string): void {
    if (!LOGIN_NAME.test(name)) {
      this.terminal.text('Names are 2 to 20 letters, A to Z, with nothing else.\n');
      return this.askName();
    }
    const ch = this.game.character(name);
    if (!ch) {
      this.terminal.text(
        `There is no character named ${name} in this local game. Try one of: ${this.game.characterNames().join(', ')}.\n`,
      );
      return this.askName();
    }
    this.candidate = ch;
    this.askPassword();
  }

  private passwordAnswered(password: string): void {
    this.terminal.passwordTaken();
    const ch = this.candidate;
    if (!ch) return this.askName();
    if (password !== ch.record.password) {
      this.wrongPasswords++;
      if (this.wrongPasswords >= MAX_PASSWORD_TRIES) {
        this.terminal.text('Wrong password. Too many wrong passwords; goodbye.\n');
        this.phase = 'closed';
        this.terminal.close();
        return;
      }
      this.terminal.text('Wrong password.\n');
      return this.askPassword();
    }
    this.candidate = null;
    this.enterGame(ch);
  }

  private enterGame(ch: Character): void {
    const previous = ch.session;
    this.character = ch;
    this.phase = 'playing';
    if (previous) {
      // The same character logging in again takes over: the old connection ends, the body stays.
      previous.print('Someone else has logged in as you. Goodbye.\n');
      previous.detach();
      ch.session = this;
      this.print('Reconnecting. You are back where you were.\n');
    } else {
      ch.session = this;
      this.print(
        `Welcome to Varnholt, ${colour(ch.name, Colour.player)}! Type 'help' to see what you can do.\n` +
          `News of the world: ${this.markup.webLink('https://varnholt.net/', 'varnholt.net')}\n`,
      );
      this.game.enter(ch);
    }
    this.gmcp('Char.Status', charStatus(ch));
    this.gmcp('Char.Vitals', charVitals(ch));
    this.gmcp('Char.Affects', charAffects(ch));
    const group = groupInfo(ch);
    if (group) this.gmcp('Group', group);
    if (this.options.media) this.sendMedia();
    showRoom(this.game, ch);
  }

  /** The music and sound settings, and the zone's soundtrack. */
  sendMedia(): void {
    const ch = this.character;
    if (!ch) return;
    this.gmcp('Varnholt.Media.Settings', mediaSettings(ch.media));
    this.game.playZoneMusic(ch);
  }

  /** Applies "Client.Options"; switching media on mid-game sends the settings at once. */
  setOptions(patch: Partial<ClientOptions>): void {
    const mediaBefore = this.options.media;
    this.options = { ...this.options, ...patch };
    if (!mediaBefore && this.options.media && this.phase === 'playing') this.sendMedia();
  }

  print(text: string): void {
    if (this.phase === 'closed') return;
    if (this.atPrompt && !this.rich) text = `\n${text}`;
    this.atPrompt = false;
    this.terminal.text(text);
    this.promptSoon();
  }

  /**
   * Prints whole lines of which some point at something to inspect; the marks go out only to clients that
   * asked for them.
   */
  printMarked(pieces: readonly MarkedText[]): void {
    if (!this.options.inspectRefs) return this.print(pieces.map((piece) => piece.text).join(''));
    for (const piece of pieces) {
      if (piece.mark === undefined) {
        this.print(piece.text);
      } else if (this.phase !== 'closed') {
        this.atPrompt = false;
        this.terminal.markedLine(piece.text, piece.mark);
        this.promptSoon();
      }
    }
  }

  printTagged(tag: string, text: string): void {
    this.print(this.markup.tagged(tag, text));
  }

  gmcp(pkg: string, data?: JsonValue): void {
    if (this.phase === 'closed' || !this.terminal.gmcpEnabled) return;
    this.terminal.gmcp(pkg, data);
  }

  /** Shows the game prompt once, after everything this turn has printed. */
  private promptSoon(): void {
    if (this.promptDue || this.phase !== 'playing') return;
    this.promptDue = true;
    queueMicrotask(() => {
      this.promptDue = false;
      const ch = this.character;
      if (this.phase !== 'playing' || !ch) return;
      const fight = ch.fighting
        ? ` ${colour(`[${ch.fighting.name}: ${ch.fighting.hpPercent}%]`, Colour.warning)}`
        : '';
      const holdings = this.game.accounts.of(ch.account);
      const chosen = holdings.activePrompt(ch.name);
      this.terminal.prompt(
        chosen
          ? renderPrompt(chosen, ch, holdings)
          : `${colour(`${ch.hp}/${ch.maxHp}hp`, Colour.heal)} ${ch.mana}/${ch.maxMana}m ${ch.mv}/${ch.maxMv}mv${fight} > `,
        false,
      );
      this.atPrompt = true;
    });
  }

  /** Ends the game's side of the session after the connection went away. */
  disconnected(): void {
    if (this.phase === 'closed') return;
    this.phase = 'closed';
    const ch = this.character;
    if (ch && ch.session === this) {
      ch.session = null;
      this.game.leave(ch);
    }
  }

  /** Another connection took the character over: this one only closes. */
  private detach(): void {
    this.phase = 'closed';
    this.character = null;
    this.terminal.close();
  }

  /** The player typed "quit". */
  quit(): void {
    const ch = this.character;
    this.print('Farewell! Your character rests until you return.\n');
    if (ch && ch.session === this) {
      ch.session = null;
      this.game.leave(ch);
    }
    this.phase = 'closed';
    this.terminal.close();
  }
}
