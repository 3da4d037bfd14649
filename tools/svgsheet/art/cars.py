"""cars/: the player's five looks, the garage's eighteen cars and what they share."""
import vehicles as V
from svg import circle, ellipse, linear, path, radial, rect, shade, soft, write

W, L = 80, 180


def player(name, el_defs_fn):
    for lit in (False, True):
        el, defs = el_defs_fn(lit)
        write(f"cars/{name}_{'on' if lit else 'off'}.svg", W, L, el, defs)


def truck_look(lit):
    def detail(w, l, m, by):
        return [rect(m + 8, by + 14, w - 2 * m - 16, 26, "#ffffff", rx=3, fill_opacity=0.9),
                path(f"M{w / 2 - 9} {by + 30} l6 -9 l6 6 l6 -8 l0 11 Z", "#2f8f4e")]
    return V.cab_over(W, L, "#2e7dd1", 50, "#f1f3f5", lit=lit, box_detail=detail)


def fire_look(lit):
    def detail(w, l, m, by):
        el, _ = V.ladder(w, l, m, "#d72a2a", lit, (0, by - 4, 0, 0))
        return el
    el, defs = V.cab_over(W, L, "#d72a2a", 46, "#d72a2a", lit=lit, box_detail=detail)
    el += V.light_bar("#ff3030", "#ff3030")(W, L, 4, "#d72a2a", lit, (0, 14, 50, 0))[0]
    return el, defs


def ambulance_look(lit):
    el, defs = V.car(W, L, "#f4f6f8", "van", lit=lit,
                     extras=[V.side_stripe("#e3262e", 0.28, 0.93), V.light_bar(),
                             V.roof_mark("cross")])
    return el, defs


def make_player():
    player("taxi", lambda lit: V.car(W, L, "#f7c21b", "sedan", lit=lit,
                                     extras=[V.checker_band, V.taxi_sign]))
    player("police", lambda lit: V.car(W, L, "#f4f6f8", "sedan", roof="#1e2b4d", lit=lit,
                                       extras=[V.side_stripe("#1d3c8f", 0.3, 0.76),
                                               V.light_bar()]))
    player("truck", truck_look)
    player("ambulance", ambulance_look)
    player("fireengine", fire_look)


# Garage cars by id: (kind, colour, roof, extras). Ids 0-12 normal, 13-15 video, 16-17 VIP.
# Car 1 is electric: the game hides its exhaust smoke.
def garage_specs():
    return [
        ("sedan", "#4f8fe0", None, []),
        ("hatch", "#ffffff", "#3fc7a2", [V.roof_mark("none")]),
        ("coupe", "#e24a3b", None, [V.stripes("#ffffff", 4, 5)]),
        ("mini", "#9bd35a", "#ffffff", []),
        ("suv", "#39424f", None, [V.roof_rack()]),
        ("pickup", "#d9822b", None, []),
        ("sedan", "#8e5bd6", None, [V.sunroof()]),
        ("van", "#44b3c2", "#f2f2f2", [V.surfboard("#ffcc33")]),
        ("hatch", "#f06aa4", None, [V.side_stripe("#ffffff", 0.2, 0.9, 2.5)]),
        ("suv", "#5a7d3a", None, [V.roof_rack()]),
        ("coupe", "#f2d03b", "#222222", [V.stripes("#222222", 3, 3)]),
        ("sedan", "#b7bcc4", None, [V.sunroof()]),
        ("mini", "#e8663d", "#ffffff", [V.stripes("#ffffff", 3, 3)]),
        ("sports", "#16d1f0", "#0b3d91", [V.stripes("#ff3fb4", 3, 3), V.spoiler("#0b3d91")]),
        ("sports", "#ff5a1f", "#222222", [V.stripes("#111111", 5, 2), V.spoiler("#111111")]),
        ("sports", "#3bd16f", "#163d25", [V.side_stripe("#ffe14d", 0.15, 0.95, 3),
                                          V.spoiler("#163d25")]),
        ("limo", "#1b1b1f", "#2a2a30", [V.side_stripe("#d4af37", 0.1, 0.95, 2)]),
        ("sports", "#d4af37", "#f8e7a1", [V.stripes("#1b1b1f", 3, 4), V.spoiler("#1b1b1f")]),
    ]


def make_garage():
    for i, (kind, color, roof, extras) in enumerate(garage_specs()):
        for lit in (False, True):
            el, defs = V.car(W, L, color, kind, roof=roof, lit=lit, extras=extras)
            write(f"cars/garage/car{i:02d}_{'on' if lit else 'off'}.svg", W, L, el, defs)
        write(f"cars/garage/car{i:02d}_shadow.svg", 100, 200, shadow_shape(kind))


def shadow_shape(kind="sedan"):
    r = 8 if kind in ("van", "suv", "limo") else 12
    return V_soft_rect(10, 10, 80, 180, r)


def V_soft_rect(x, y, w, h, r, alpha=0.42):
    out = []
    for i, (grow, a) in enumerate(((8, 0.06), (5.5, 0.08), (3, 0.1), (0.5, 0.18))):
        out.append(rect(x - grow, y - grow, w + 2 * grow, h + 2 * grow, "#000000",
                        rx=r + grow, fill_opacity=a * alpha / 0.42))
    return out


def make_shared():
    write("cars/shadow.svg", 100, 200, V_soft_rect(10, 10, 80, 180, 12))
    write("cars/truck_shadow.svg", 100, 200, V_soft_rect(10, 10, 80, 180, 6))
    write("cars/glow.svg", 160, 240, [ellipse(80, 120, 78, 118, "url(#g)")],
          [radial("g", [(0, "#ffffff", 0.9), (0.45, "#ffffff", 0.45), (1, "#ffffff", 0)])])
    # One headlight beam; the car's light object carries two, left and right.
    write("cars/headlight_beam.svg", 90, 240,
          [path("M39 240 L51 240 L90 12 Q45 -6 0 12 Z", "url(#b)")],
          [linear("b", [(0, "#fff8dc", 0.05), (0.5, "#fff3c0", 0.3), (1, "#fffbe6", 0.7)])])
    puff = [circle(20, 22, 12, "#d9dde2", fill_opacity=0.55),
            circle(13, 17, 8, "#eef0f2", fill_opacity=0.6),
            circle(27, 15, 7, "#eef0f2", fill_opacity=0.5),
            circle(22, 26, 6, "#c3c8ce", fill_opacity=0.45)]
    write("cars/exhaust_puff.svg", 40, 40, puff)


def make():
    make_player()
    make_garage()
    make_shared()
