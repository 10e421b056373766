/**
 * The zone map's view state {zoom, x, y} and its rules: the visible area is the drawing area divided by the
 * magnification, centred, plus the pan offset (in drawing pixels); magnification stays within 0.5 and 4.
 */
import type { Area, MapFrame, Point } from './zoneMapGeometry';

export interface ZoneMapViewState {
  readonly zoom: number;
  readonly x: number;
  readonly y: number;
}

export const MIN_ZOOM = 0.5;
export const MAX_ZOOM = 4;
export const ZOOM_STEP = 0.25;
/** A press becomes a drag once the pointer has moved this many pixels. */
export const DRAG_THRESHOLD = 4;
export const fittedView: ZoneMapViewState = { zoom: 1, x: 0, y: 0 };

const clampZoom = (zoom: number) => Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, zoom));

function viewBoxArea(frame: MapFrame, view: ZoneMapViewState): Area {
  const width = frame.width / view.zoom;
  const height = frame.height / view.zoom;
  return {
    left: (frame.width - width) / 2 + view.x,
    top: (frame.height - height) / 2 + view.y,
    width,
    height,
  };
}

/** The SVG view box of the visible area. */
export function viewBox(frame: MapFrame, view: ZoneMapViewState): string {
  const { left, top, width, height } = viewBoxArea(frame, view);
  return `${left} ${top} ${width} ${height}`;
}

/**
 * What an element of the given size shows of the drawing: the view box, fitted into the element by its
 * longer side and centred ("meet"), widened by the bands beside it. Just the view box while the element's
 * size is unknown.
 */
export function visibleArea(
  frame: MapFrame,
  view: ZoneMapViewState,
  element?: { readonly width: number; readonly height: number },
): Area {
  const box = viewBoxArea(frame, view);
  if (!element || element.width <= 0 || element.height <= 0) return box;
  const scale = Math.max(box.width / element.width, box.height / element.height);
  const width = element.width * scale;
  const height = element.height * scale;
  return {
    left: box.left - (width - box.width) / 2,
    top: box.top - (height - box.height) / 2,
    width,
    height,
  };
}

/** A button step: +0.25 or −0.25, kept within the range. */
export const steppedZoom = (view: ZoneMapViewState, sign: 1 | -1): ZoneMapViewState => ({
  ...view,
  zoom: clampZoom(view.zoom + sign * ZOOM_STEP),
});

/** The wheel's magnification: × e^(−0.0015 × delta); "past" when scrolling out from 0.5 or below. */
export function wheeledZoom(view: ZoneMapViewState, delta: number): ZoneMapViewState | 'past' {
  if (delta > 0 && view.zoom <= MIN_ZOOM) return 'past';
  return { ...view, zoom: clampZoom(view.zoom * Math.exp(-0.0015 * delta)) };
}

/** The view with the point in the middle, at the same magnification. */
export const centredOn = (frame: MapFrame, view: ZoneMapViewState, point: Point): ZoneMapViewState => ({
  ...view,
  x: point.x - frame.width / 2,
  y: point.y - frame.height / 2,
});
