/**
 * The main window's frame, made once when the page starts, with the work that runs for its life: the
 * preferences and layout it follows, the media player, the keys, the automation's beat, serving the
 * pop-outs, the reopened pop-outs and a browser's first login.
 */
import { useEffect, useRef, useState } from 'react';
import { alertVolumeOf, type ClientPrefs } from '../../foundation/prefs';
import { isDesktop } from '../../host';
import { openWindowChannel } from '../hub/windowChannel';
import type { LayoutSettings } from '../layout';
import { windowChannelName } from '../windowIdentity';
import { operationsChannelName } from '../../build/staff/operationsBridge';
import { useMediaPlayer } from '../../media/useMediaPlayer';
import { useMediaSessions } from './frameReads';
import { MainFrame } from './mainFrame';
import { hostPasswordStore } from './passwordStore';

export function useMainFrame(
  prefs: ClientPrefs,
  layout: LayoutSettings,
  setLayout: (change: Partial<LayoutSettings>) => void,
): MainFrame {
  const [frame] = useState(
    () =>
      new MainFrame({
        desktop: isDesktop,
        passwords: isDesktop ? hostPasswordStore : null,
        prefs,
        layout,
        setLayout,
      }),
  );
  useEffect(() => frame.applySettings(prefs, layout), [frame, prefs, layout]);
  const media = useMediaSessions(frame);
  useMediaPlayer(media.music, media.sound, alertVolumeOf(prefs));
  useEffect(() => frame.installKeys(window), [frame]);
  useEffect(() => frame.startAutomationTick(), [frame]);
  useEffect(() => frame.serveWindows(openWindowChannel(windowChannelName(isDesktop)), window), [frame]);
  useEffect(
    () => frame.serveOperations(openWindowChannel(operationsChannelName(windowChannelName(isDesktop)))),
    [frame],
  );
  useEffect(() => () => frame.lua.stopAll(), [frame]);
  // Once for the page's life, also where development rendering runs effects twice.
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    frame.reopenPopouts();
    frame.login.browserStart();
  }, [frame]);
  return frame;
}
